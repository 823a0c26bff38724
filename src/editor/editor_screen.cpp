/*
 * Runs one editor frame in a fixed order: test for leaving, draw, apply input, save if asked, then
 * let the lint follow the edits. Drawing comes before the input is applied, so an edit shows in
 * the next frame. An error from the update ends the frame early, while a failed save does so only
 * when save_failure_ends_editor says it must.
 */
#include "editor/editor_screen.h"

#include "console/stderr_line.h"
#include "editor/draw_author_view.h"
#include "editor/draw_editor.h"
#include "editor/editor_frame.h"
#include "editor/editor_save.h"
#include "raylib.h"

namespace {

// "saved", or the failure's error line; the editor goes on unless memory ran out.
Result<void> save_and_report(EditorState& state) {
    const Result<void> saved = save_editor_level(state);
    if (saved) {
        // Reached only once the write has succeeded, so a failed save does not mark the edits as
        // saved.
        mark_saved(state);
        write_stderr_locked("saved\n");
        return {};
    }
    if (save_failure_ends_editor(saved.error())) return saved;
    write_error_line(error_name(saved.error()));
    return {};
}

void draw_editor(EditorState& state, const EditorInput& input, const Assets& assets,
                 GridPicture& picture, AuthorViewLayers& layers) {
    // The level may not cover the whole window, so what the last frame left there has to be
    // cleared.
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
}

}  // namespace

Result<EditorNext> editor_screen_frame(EditorState& state, const EditorInput& input,
                                       const Assets& assets, GridPicture& picture,
                                       AuthorViewLayers& layers) {
    if (leaves_editor(input)) return EditorNext::leave;
    draw_editor(state, input, assets, picture, layers);
    const Result<EditorFrameResult> frame = update_editor(state, input);
    if (!frame) return std::unexpected(frame.error());
    // Tested after the input is applied, so the file includes edits made in the same frame as
    // Enter.
    if (frame->save) {
        if (Result<void> saved = save_and_report(state); !saved) {
            return std::unexpected(saved.error());
        }
    }
    // Comes last so that it sees the level with this frame's edits in it.
    follow_edits_with_lint(layers, state);
    return EditorNext::stay;
}
