// The frame loop in the browser: the page owns the loop, so each frame runs as a callback
// of the browser's animation frames, paced to 60 a second, and run_main_loop never
// returns. Between frames the loop fits the window to the browser window and puts in play
// a level file the page handed over, to play or to edit. The editor publishes to the
// community service the page came from, when the page found one.

#include <emscripten.h>

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/exit_status.h"
#include "game/frame_pacing.h"
#include "game/play_flow.h"
#include "raylib.h"
#include "shell/frame.h"
#include "shell/frame_pictures.h"
#include "shell/main_loop.h"
#include "shell/recorded_play.h"
#include "shell/sound_switch.h"
#include "shell/web/dropped_level.h"
#include "shell/web/level_to_edit.h"
#include "shell/web/page.h"

namespace {

struct BrowserLoop {
    ShellState shell;
    const Assets* assets = nullptr;
    FramePictures pictures;
    FramePacer pacer;
    BetweenFrames between_frames;
    bool first_frame_run = false;
    // What the page was last told.
    std::optional<PageScreen> page_screen;
    std::optional<bool> page_sound_muted;
    std::string page_publish_status;
};

// Outlives run_main_loop, whose stack is gone once the browser calls back.
BrowserLoop loop;

// A file the reader refuses shows its error and the game goes on as it was.
void open_dropped_level() {
    std::optional<Result<std::string>> bytes = take_dropped_level();
    if (!bytes) return;
    Result<void> opened = *bytes ? play_level_file_bytes(loop.shell.game, **bytes)
                                 : Result<void>(std::unexpected(bytes->error()));
    show_page_message(opened ? std::string_view() : error_line(opened.error()).view());
    if (!opened) return;
    // Dropped over the editor, the level goes back to it as one played with F5 does.
    loop.shell.game.flow.back_to_editor = loop.shell.editor.has_value();
    // Its play is recorded, for the page to send its win.
    record_play_for(loop.shell, RecordedFor::page);
}

// A level to edit replaces whatever runs, and the editor opens on it in this frame, with
// its proof, lint and publishing started afresh for it; a file the reader refuses shows its
// error and the game goes on as it was.
void open_level_to_edit_from_page() {
    std::optional<Result<LevelToEdit>> request = take_level_to_edit();
    if (!request) return;
    Result<EditorState> editor = *request ? open_level_to_edit(**request)
                                          : Result<EditorState>(std::unexpected(request->error()));
    show_page_message(editor ? std::string_view() : error_line(editor.error()).view());
    if (!editor) return;
    ShellState editing;
    editing.editor = std::move(*editor);
    editing.game.select_cursor = loop.shell.game.select_cursor;
    editing.devices = loop.shell.devices;
    editing.community_server = page_community_server();
    loop.shell = std::move(editing);
    unload_editor_grid(loop.pictures);
}

// The page lays itself out for the screen of the moment and shows whether the sound is on.
void tell_page_about_screen() {
    const PageScreen screen = loop.shell.game.play ? PageScreen::play
                              : loop.shell.editor  ? PageScreen::editor
                                                   : PageScreen::level_select;
    if (screen != loop.page_screen) {
        loop.page_screen = screen;
        show_page_screen(screen);
    }
    if (sound_muted() != loop.page_sound_muted) {
        loop.page_sound_muted = sound_muted();
        show_page_sound(sound_muted());
    }
}

// Each new status of a publish on the page's line as well, whole: the box in the editor
// may have to cut it.
void tell_page_about_publishing() {
    const std::optional<EditorCompanions>& companions = loop.pictures.editor_companions;
    const std::string status = companions ? companions->publish.status : std::string();
    if (status == loop.page_publish_status) return;
    loop.page_publish_status = status;
    if (status.empty()) return;
    const std::string line = "publish: " + status;
    if (companions->publish.failed) {
        show_page_message(line);
    } else {
        show_page_done(line);
    }
}

Result<void> run_due_frame() try {
    follow_page_area();
    open_dropped_level();
    open_level_to_edit_from_page();
    // The browser shows a frame only once its callback has returned, so the work between
    // frames comes at the start of the next callback, not at the end of this one.
    if (loop.first_frame_run && loop.between_frames) loop.between_frames(loop.shell);
    Result<void> frame = run_frame(loop.shell, *loop.assets, loop.pictures);
    if (const std::optional<std::vector<ScriptRun>> won =
            take_winning_script_for(loop.shell, RecordedFor::page)) {
        show_page_win(format_replay_script(*won));
    }
    tell_page_about_screen();
    tell_page_about_publishing();
    return frame;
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
    if (!loop.first_frame_run) show_page_ready();
    loop.first_frame_run = true;
}

}  // namespace

// The frames of the handed-over level's play recorded so far, or -1 when none is being
// recorded: what lets the page's own tests hold keys frame by frame.
extern "C" EMSCRIPTEN_KEEPALIVE int tovekin_played_frames() {
    const std::optional<uint64_t> frames = frames_recorded_for(loop.shell, RecordedFor::page);
    return frames ? int(*frames) : -1;
}

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames) {
    loop.shell = std::move(shell);
    loop.assets = &assets;
    // The level select goes on where the page's start screen left it, and a level chosen
    // there starts now, in the game's first frame.
    if (!loop.shell.editor && !loop.shell.game.play) {
        const StartScreenSelection selection = page_start_screen_selection();
        loop.shell.game.select_cursor = selection.cursor;
        if (selection.chosen) {
            if (const Result<void> started = start_level(loop.shell.game, *selection.chosen);
                !started) {
                return started;
            }
        }
    }
    loop.between_frames = between_frames;
    SetTargetFPS(0);  // the animation frames set the pace; raylib must not wait in a frame
    emscripten_set_main_loop(browser_frame, 0, true);
    return {};  // not reached: the browser calls back until the page is closed
}
