#include "editor/run_editor.h"

#include "console/stderr_line.h"
#include "devices/window_mode.h"
#include "editor/author_view_layers.h"
#include "editor/close_requests.h"
#include "editor/draw_author_view.h"
#include "editor/draw_editor.h"
#include "editor/editor_frame.h"
#include "editor/editor_open.h"
#include "editor/editor_save.h"
#include "editor/sample_editor_input.h"
#include "raylib.h"

namespace {

// "saved", or the failure's error line; the editor goes on unless memory ran out.
Result<void> save_and_report(EditorState& state) {
    const Result<void> saved = save_editor_level(state);
    if (saved) {
        mark_saved(state);
        write_stderr_locked("saved\n");
        return {};
    }
    if (save_failure_ends_editor(saved.error())) return saved;
    write_error_line(error_name(saved.error()));
    return {};
}

// One frame: draw the level as it stands, then apply the frame's input and save if asked.
Result<void> editor_frame(EditorState& state, const EditorInput& input, const Assets& assets,
                          GridPicture& picture, AuthorViewLayers& layers) {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    const CellRange on_screen =
        visible_cells(state, float(GetScreenWidth()), float(GetScreenHeight()));
    draw_editor_level(state, assets, on_screen, picture, grid_drawing(state.camera, picture));
    EndMode2D();
    // Over the level, in window pixels, from the state the level was drawn from.
    draw_author_view_under(state, layers, assets);
    draw_author_view(state, assets, input.mouse);
    draw_author_view_over(state, layers, assets, input.mouse);
    Result<void> outcome;
    if (Result<EditorFrameResult> frame = update_editor(state, input); !frame) {
        outcome = std::unexpected(frame.error());
    } else if (frame->save) {
        outcome = save_and_report(state);
    }
    follow_edits_with_lint(layers, state);
    EndDrawing();
    return outcome;
}

// Tab is tested before the first frame and after every frame (raylib reads the devices at
// the end of each frame). Close requests of the window are dropped.
Result<void> editor_frames(EditorState& state, const Assets& assets, GridPicture& picture,
                           AuthorViewLayers& layers) {
    for (;;) {
        const EditorInput input = sample_editor_input();
        if (leaves_editor(input)) return {};
        follow_fullscreen_keys();
        if (Result<void> frame = editor_frame(state, input, assets, picture, layers); !frame)
            return frame;
    }
}

Result<void> editor_loop(EditorState& state, const Assets& assets) {
    GridPicture picture = make_grid_picture();
    AuthorViewLayers layers = start_author_view_layers(assets);
    Result<void> result = editor_frames(state, assets, picture, layers);
    unload_grid_picture(picture);
    return result;
}

}  // namespace

Result<void> run_editor(const std::string& path, const Assets& assets) {
    Result<EditorState> state = open_editor(path);
    if (!state) return std::unexpected(state.error());
    begin_dropping_close_requests();
    Result<void> result = editor_loop(*state, assets);
    end_dropping_close_requests();
    return result;
}
