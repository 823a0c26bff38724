#include "game/play_flow.h"
#include "shell/community_list.h"
#include "shell/level_select_drawing.h"
#include "shell/level_select_layout.h"
#include "shell/screens.h"
#include "shell/select_input.h"

// Drawn in window pixels without a camera: the background fills the whole window, no bars.
Result<void> level_select_frame(ShellState& shell, const Assets& assets) {
    const SelectInput input = sample_select_input(shell.devices, shell.community != nullptr);
    // With a server, Tab (or the pad's back button, which does nothing here otherwise)
    // shows its community list in place of the boxes, and back.
    if (shell.community) {
        if (input.toggle_community) toggle_community_list(*shell.community);
        if (shell.community->shown) {
            community_list_frame(*shell.community, assets, input);
            return {};
        }
    }

    // Update, then draw: the cursor moves and a box is chosen before the boxes are drawn, so
    // the highlight shows this frame's arrow keys. The chosen level starts after the boxes
    // are drawn, the screen's own order; choosing a level leaves the cursor where it is.
    const SelectUpdate update = update_level_select(shell.game.select_cursor, input);
    shell.game.select_cursor = update.cursor;
    draw_level_select(shell.game.select_cursor, input, assets.font);
    return update.chosen ? start_level(shell.game, *update.chosen) : Result<void>{};
}
