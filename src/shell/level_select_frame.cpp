#include <string>

#include "game/play_flow.h"
#include "level/catalogue.h"
#include "shell/community_list.h"
#include "shell/level_select_layout.h"
#include "shell/screens.h"
#include "shell/select_input.h"

namespace {

constexpr Color BACKGROUND = {0, 121, 241, 255};
constexpr Color BOX_NORMAL = {200, 50, 100, 255};
constexpr Color BOX_HIGHLIGHT = {255, 127, 200, 255};
constexpr float LABEL_SIZE = 36;  // window pixels, whatever the window's size
constexpr float LABEL_SPACING = 2;

// The boxes as this frame's update left the cursor: its highlight already shows this
// frame's arrow keys.
void draw_level_select(uint32_t cursor, const SelectInput& input, const Assets& assets) {
    ClearBackground(BACKGROUND);
    for (uint32_t i = 0; i < LEVEL_COUNT; i++) {
        const Rectangle box = select_box_rect(i, input.width, input.height);
        const bool lit = i == cursor || box_hovered(box, input.mouse);
        DrawRectangleRec(box, lit ? BOX_HIGHLIGHT : BOX_NORMAL);
        const std::string label = std::to_string(i + 1);
        const Vector2 size = MeasureTextEx(assets.font, label.c_str(), LABEL_SIZE, LABEL_SPACING);
        const Vector2 at = {box.x + box.width / 2 - size.x / 2,
                            box.y + box.height / 2 - size.y / 2};
        DrawTextEx(assets.font, label.c_str(), at, LABEL_SIZE, LABEL_SPACING, BLACK);
    }
}

}  // namespace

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
    draw_level_select(shell.game.select_cursor, input, assets);
    return update.chosen ? start_level(shell.game, *update.chosen) : Result<void>{};
}
