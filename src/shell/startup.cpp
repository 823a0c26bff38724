#include "shell/startup.h"

#include <future>
#include <system_error>

#include "raylib.h"
#include "render/canvas.h"

namespace {

// The audio device and the decoding of every asset need no window, so they run on a
// second thread while the window opens; only the uploads to the GPU wait for the window.
// The assets are the same either way. If no thread can be started, this runs in turn.
DecodedAssets open_audio_and_decode() {
    InitAudioDevice();
    return decode_assets();
}

std::future<DecodedAssets> open_audio_and_decode_meanwhile() {
    try {
        return std::async(std::launch::async, open_audio_and_decode);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, open_audio_and_decode);
    }
}

}  // namespace

Assets start_up() {
    SetTraceLogLevel(LOG_WARNING);
    std::future<DecodedAssets> decoded = open_audio_and_decode_meanwhile();
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    return upload_assets(decoded.get());  // lives until the process ends
}
