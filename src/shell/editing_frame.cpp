#include "editor/close_requests.h"
#include "editor/editor_screen.h"
#include "editor/sample_editor_input.h"
#include "shell/editor_session.h"
#include "shell/screens.h"

Result<void> editing_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    if (!pictures.editor_grid) pictures.editor_grid = make_grid_picture();
    if (!pictures.author_layers) pictures.author_layers = start_author_view_layers(assets);
    const EditorInput input = sample_editor_input();
    const Result<EditorNext> next = editor_screen_frame(
        *shell.editor, input, assets, *pictures.editor_grid, *pictures.author_layers);
    if (!next) return std::unexpected(next.error());
    if (*next == EditorNext::stay) return {};
    // Tab: nothing of the editor was drawn; the saved file plays from this very frame on, as
    // if the game had started with it.
    end_dropping_close_requests();
    unload_editor_grid(pictures);
    if (Result<void> left = leave_editor(shell); !left) return left;
    return play_frame(shell, assets, pictures.tiles);
}
