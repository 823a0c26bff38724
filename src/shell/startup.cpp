#include "shell/startup.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "raylib.h"
#include "render/canvas.h"

namespace {

// `work` on a thread of its own; in turn, when asked for, if no thread can be started.
template <typename Work>
auto meanwhile(Work work) -> std::future<decltype(work())> {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads: a thread asked for there never starts, and waiting
    // for it would hang the page.
    return std::async(std::launch::deferred, work);
#else
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
#endif
}

DecodedAssets open_audio_and_decode() {
    InitAudioDevice();
    return decode_assets();
}

}  // namespace

StartingAssets start_up_with_font_first() {
    SetTraceLogLevel(LOG_WARNING);
    std::future<DecodedFont> font = meanwhile(decode_font);
    StartingAssets starting;
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    starting.assets.font = upload_font(font.get());
    return starting;
}

void continue_start_up(StartingAssets& starting, bool needed_now) {
    using namespace std::chrono_literals;
    if (starting.complete) return;
    // Not before the first frame: on a machine with two cores the decoding slows the
    // opening of the window by more than it saves.
    if (!starting.the_rest.valid()) starting.the_rest = meanwhile(open_audio_and_decode);
    // A deferred decoding (no threads) reports `deferred` and runs in get().
    if (!needed_now && starting.the_rest.wait_for(0s) == std::future_status::timeout) return;
    upload_assets(starting.the_rest.get(), starting.assets);
    starting.complete = true;
}

Assets start_up() {
    // The editor's first frame shows the level: decode everything while the window opens.
    std::future<DecodedAssets> the_rest = meanwhile(open_audio_and_decode);
    StartingAssets starting = start_up_with_font_first();
    starting.the_rest = std::move(the_rest);
    continue_start_up(starting, true);
    return starting.assets;
}
