// The frame loop in the browser: the page owns the loop, so each frame runs as a callback
// of the browser's animation frames, paced to 60 a second, and run_main_loop never
// returns. Between frames the loop fits the window to the browser window and puts in play
// a level file the page handed over.

#include <emscripten.h>

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "raylib.h"
#include "shell/exit_status.h"
#include "shell/frame.h"
#include "shell/frame_pacing.h"
#include "shell/main_loop.h"
#include "shell/play_flow.h"
#include "shell/web/dropped_level.h"
#include "shell/web/page.h"

namespace {

struct BrowserLoop {
    ShellState shell;
    const Assets* assets = nullptr;
    FramePictures pictures;
    FramePacer pacer;
    BetweenFrames between_frames;
    bool first_frame_run = false;
};

// Outlives run_main_loop, whose stack is gone once the browser calls back.
BrowserLoop loop;

// The game's window is the browser window's inner area, as a desktop window the user
// resized.
void follow_page_size() {
    const int w = page_width(), h = page_height();
    if (w > 0 && h > 0 && (w != GetScreenWidth() || h != GetScreenHeight())) SetWindowSize(w, h);
}

// A file the reader refuses shows its error and the game goes on as it was.
void open_dropped_level() {
    std::optional<Result<std::string>> bytes = take_dropped_level();
    if (!bytes) return;
    Result<void> opened = *bytes ? play_level_file_bytes(loop.shell, **bytes)
                                 : Result<void>(std::unexpected(bytes->error()));
    show_page_message(opened ? std::string_view() : error_line(opened.error()).view());
}

Result<void> run_due_frame() try {
    follow_page_size();
    open_dropped_level();
    // The browser shows a frame only once its callback has returned, so the work between
    // frames comes at the start of the next callback, not at the end of this one.
    if (loop.first_frame_run && loop.between_frames) loop.between_frames(loop.shell);
    return run_frame(loop.shell, *loop.assets, loop.pictures);
} catch (const std::bad_alloc&) {
    // An exception let out of the callback would abort the page.
    return std::unexpected(Error::OutOfMemory);
}

void browser_frame() {
    if (!frame_due(loop.pacer, emscripten_get_now())) return;
    if (const Result<void> frame = run_due_frame(); !frame) {
        // As on the desktop, a failed frame ends the game with its error's name, written
        // on the page as well as to the console; nothing here allocates.
        report_exit(frame);
        show_page_message(error_line(frame.error()).view());
        emscripten_cancel_main_loop();
        return;
    }
    loop.first_frame_run = true;
}

}  // namespace

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames) {
    loop.shell = std::move(shell);
    loop.assets = &assets;
    loop.between_frames = between_frames;
    SetTargetFPS(0);  // the animation frames set the pace; raylib must not wait in a frame
    emscripten_set_main_loop(browser_frame, 0, true);
    return {};  // not reached: the browser calls back until the page is closed
}
