#include "community/community_store.h"
#include "editor/screen/close_requests.h"
#include "editor/screen/editor_screen.h"
#include "editor/screen/sample_editor_input.h"
#include "shell/editor_session.h"
#include "shell/screens.h"

Result<void> editing_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    if (!pictures.editor_grid) pictures.editor_grid = make_grid_picture();
    if (!pictures.editor_companions) {
        pictures.editor_companions = start_editor_companions(assets);
        const Result<std::string> place = default_community_place();
        pictures.editor_companions->publish =
            publish_job_for(shell.community_server, place ? *place : std::string());
    }
    const EditorInput input = sample_editor_input();
    const Result<EditorScreenResult> frame = editor_screen_frame(
        *shell.editor, *pictures.editor_companions, input, assets, *pictures.editor_grid);
    if (!frame) return std::unexpected(frame.error());
    if (frame->next == EditorNext::stay) return {};
    // F5: the level plays from the next frame on, close requests still dropped.
    if (frame->next == EditorNext::play_here) return play_here(shell, frame->play_here);
    // Tab: nothing of the editor was drawn; the saved file plays from this very frame on, as
    // if the game had started with it.
    end_dropping_close_requests();
    unload_editor_grid(pictures);
    if (Result<void> left = leave_editor(shell); !left) return left;
    return play_frame(shell, assets, pictures.tiles);
}
