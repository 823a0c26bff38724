#include "editor/screen/editor_screen.h"

#include "console/stderr_line.h"
#include "editor/jobs/proof_status_text.h"
#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_save.h"
#include "editor/screen/draw_author_view.h"
#include "editor/screen/draw_editor.h"
#include "editor/screen/draw_proof.h"
#include "editor/screen/draw_properties_panel.h"
#include "editor/screen/draw_publish.h"
#include "editor/screen/draw_selection.h"
#include "raylib.h"
#include "render/frame_drawing.h"

namespace {

// "saved", or the failure's error line; the editor goes on unless memory ran out.
Result<void> save_and_report(EditorState& state) {
    const Result<void> saved = save_editor_level(state);
    note_save(state, saved);
    if (saved) {
        mark_saved(state);
        write_stderr_locked("saved\n");
        return {};
    }
    if (save_failure_ends_editor(saved.error())) return saved;
    write_error_line(error_name(saved.error()));
    return {};
}

// While the publish box has the keyboard the editor sees only the mouse.
EditorInput without_keys(EditorInput input) {
    input.held = 0;
    input.pressed = 0;
    input.typed_count = 0;
    return input;
}

// Each new status of a publish on standard error as well, whole.
void update_publish_and_report(PublishJob& job, const EditorState& state,
                               const EditorInput& input) {
    const std::string before = job.status;
    update_publish(job, state, input);
    if (job.status != before && !job.status.empty()) {
        write_stderr_locked("publish: " + job.status + "\n");
    }
}

// What the boxes' layout and the frame's update read of the window, kept in `state` before
// the frame is drawn. The frame draws the level as it stands and only then applies its input
// (Tab aside), so a click of this frame lands on the boxes this frame shows.
void lay_out_frame(EditorState& state, EditorCompanions& companions, const EditorInput& input,
                   const Assets& assets) {
    state.proof_box_shown = !proof_status_lines(companions.proof).empty();
    state.publish_box_shown = publish_shown(companions.publish);
    lay_out_author_view_layers(state, companions.lint, assets, input.mouse, input.window_size);
    state.proof_words_drawn = proof_status_box(companions.proof, assets,
                                               author_view_layout(state, input.window_size).proof);
}

// Reads the state as lay_out_frame left it; writes nothing.
void draw_editor(const EditorState& state, const EditorCompanions& companions,
                 const EditorInput& input, const Assets& assets, GridPicture& picture) {
    const ProofJob& proof = companions.proof;
    const Vec2 window = input.window_size;
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    const CellRect on_screen = visible_cells(state, window.x, window.y);
    draw_editor_level(state, assets, on_screen, picture, grid_drawing(state.camera, picture));
    draw_proof_route(proof);
    EndMode2D();
    flush_gpu_drawing();  // the level is most of the frame's pixels
    // Over the level, in window pixels, from the state the level was drawn from.
    draw_selection(state);
    draw_author_view_under(state, companions.lint, assets, window);
    draw_author_view(state, assets, input.mouse, window);
    draw_author_view_over(state, companions.lint, assets, input.mouse, window);
    draw_panel_dimming(state, window);
    draw_properties_panel(state, assets, window);
    const AuthorViewLayout layout = author_view_layout(state, window);
    draw_proof_status_in(proof, assets, layout.proof);
    draw_publish_box(companions.publish, assets, layout.publish);
}

}  // namespace

EditorCompanions start_editor_companions(const Assets& assets) {
    return EditorCompanions{.proof = {}, .lint = start_author_view_layers(assets), .publish = {}};
}

Result<EditorScreenResult> editor_screen_frame(EditorState& state, EditorCompanions& companions,
                                               const EditorInput& input, const Assets& assets,
                                               GridPicture& picture) {
    const EditorInput editing =
        publish_has_keyboard(companions.publish) ? without_keys(input) : input;
    if (leaves_editor(editing)) {
        clear_proof(companions.proof);
        return EditorScreenResult{.next = EditorNext::leave, .play_here = {}};
    }
    lay_out_frame(state, companions, input, assets);
    draw_editor(state, companions, input, assets, picture);
    const Result<EditorFrameResult> frame = update_editor(state, editing);
    if (!frame) return std::unexpected(frame.error());
    if (frame->clipboard_text) SetClipboardText(frame->clipboard_text->c_str());
    if (frame->save) {
        if (Result<void> saved = save_and_report(state); !saved) {
            return std::unexpected(saved.error());
        }
    }
    update_proof(companions.proof, state, editing);
    follow_edits_with_lint(companions.lint, state);
    update_publish_and_report(companions.publish, state, input);
    if (frame->play_here) {
        return EditorScreenResult{.next = EditorNext::play_here, .play_here = *frame->play_here};
    }
    return EditorScreenResult{};
}
