#include <string>

#include "game/play_flow.h"
#include "level/catalogue.h"
#include "shell/community_list.h"
#include "shell/level_select_layout.h"
#include "shell/sample_play_input.h"
#include "shell/screens.h"

namespace {

constexpr Color BACKGROUND = {0, 121, 241, 255};
constexpr Color BOX_NORMAL = {200, 50, 100, 255};
constexpr Color BOX_HIGHLIGHT = {255, 127, 200, 255};
constexpr float LABEL_SIZE = 36;  // window pixels, whatever the window's size
constexpr float LABEL_SPACING = 2;

}  // namespace

// Drawn in window pixels without a camera: the background fills the whole window, no bars.
Result<void> level_select_frame(ShellState& shell, const Assets& assets) {
    // With a server, Tab (or the pad's back button, which does nothing here otherwise)
    // shows its community list in place of the boxes, and back.
    if (shell.community) {
        if (IsKeyPressed(KEY_TAB) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_MIDDLE_LEFT)) {
            toggle_community_list(*shell.community);
        }
        if (shell.community->shown) {
            community_list_frame(*shell.community, shell.devices, assets);
            return {};
        }
    }
    ClearBackground(BACKGROUND);
    const float w = float(GetScreenWidth()), h = float(GetScreenHeight());
    const Vector2 mouse = GetMousePosition();

    // The arrow keys and the pad's d-pad or stick move the cursor before the boxes are
    // drawn, so this frame's highlight and Enter already see the move. A tapped box starts
    // its level as a click does (the browser makes the finger the mouse), so a tap off the
    // touch buttons is not Enter here.
    const InputFrame input =
        sample_play_input(shell.devices, PadContext::menu, TouchTaps::ignored, TouchExtras::none);
    shell.game.select_cursor = move_select_cursor(
        shell.game.select_cursor, {is_pressed(input, Key::right), is_pressed(input, Key::left),
                                   is_pressed(input, Key::down), is_pressed(input, Key::up)});

    for (uint32_t i = 0; i < LEVEL_COUNT; i++) {
        const Rectangle box = select_box_rect(i, w, h);
        const bool lit = i == shell.game.select_cursor || box_hovered(box, mouse);
        DrawRectangleRec(box, lit ? BOX_HIGHLIGHT : BOX_NORMAL);
        const std::string label = std::to_string(i + 1);
        const Vector2 size = MeasureTextEx(assets.font, label.c_str(), LABEL_SIZE, LABEL_SPACING);
        const Vector2 at = {box.x + box.width / 2 - size.x / 2,
                            box.y + box.height / 2 - size.y / 2};
        DrawTextEx(assets.font, label.c_str(), at, LABEL_SIZE, LABEL_SPACING, BLACK);
    }

    const std::optional<uint32_t> chosen =
        chosen_box(shell.game.select_cursor, mouse, IsMouseButtonDown(MOUSE_BUTTON_LEFT),
                   is_pressed(input, Key::enter), w, h);
    if (!chosen) return {};
    // Choosing a level leaves the cursor where it is.
    return start_level(shell.game, *chosen);
}
