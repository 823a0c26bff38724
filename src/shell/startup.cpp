#include "shell/startup.h"

#include <system_error>

#include "raylib.h"
#include "render/canvas.h"

namespace {

// `work` on a thread of its own; in turn, when asked for, if no thread can be started.
template <typename Work>
auto meanwhile(Work work) -> std::future<decltype(work())> {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

DecodedAssets open_audio_and_decode() {
    InitAudioDevice();
    return decode_assets();
}

}  // namespace

StartingAssets start_up_with_font_first() {
    SetTraceLogLevel(LOG_WARNING);
    std::future<DecodedFont> font = meanwhile(decode_font);
    StartingAssets starting{.assets = {}, .the_rest = meanwhile(open_audio_and_decode)};
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    starting.assets.font = upload_font(font.get());
    return starting;
}

void finish_start_up(StartingAssets& starting) {
    if (starting.the_rest.valid()) upload_assets(starting.the_rest.get(), starting.assets);
}

Assets start_up() {
    StartingAssets starting = start_up_with_font_first();
    finish_start_up(starting);
    return starting.assets;
}
