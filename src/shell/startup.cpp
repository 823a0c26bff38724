#include "shell/startup.h"

#include <future>
#include <system_error>

#include "raylib.h"
#include "render/canvas.h"

namespace {

// Decoding the big pictures on a second thread overlaps it with opening the window. If no
// thread can be started, they are decoded in turn instead.
std::future<BigPictures> decode_big_pictures_meanwhile() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads: a thread asked for there never starts, and waiting
    // for it would hang the page.
    return std::async(std::launch::deferred, decode_big_pictures);
#else
    try {
        return std::async(std::launch::async, decode_big_pictures);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, decode_big_pictures);
    }
#endif
}

}  // namespace

Assets start_up() {
    SetTraceLogLevel(LOG_WARNING);
    std::future<BigPictures> big_pictures = decode_big_pictures_meanwhile();
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    InitAudioDevice();
    return load_assets(big_pictures.get());  // lives until the process ends
}
