/*
 * Draws in canvas coordinates, so the HUD camera must be active: first the countdown, if there is
 * a timer, then one icon per point of health.
 */
#include "render/draw_hud.h"

#include "render/canvas.h"
#include "render/hud_layout.h"

namespace {

constexpr float COUNTDOWN_SIZE = 24;
constexpr float TEXT_SPACING = 2;

}  // namespace

void draw_hud(const PlayState& play, const Assets& assets) {
    if (play.timer) {
        const std::string text = countdown_text(*play.timer, play.frame_count);
        const Vector2 size = MeasureTextEx(assets.font, text.c_str(), COUNTDOWN_SIZE, TEXT_SPACING);
        // Taking off half the measured size keeps the text's middle at y 18 and on the canvas's
        // centre line as its width changes.
        DrawTextEx(assets.font, text.c_str(), {CANVAS_CENTER - size.x * 0.5f, 18 - size.y * 0.5f},
                   COUNTDOWN_SIZE, TEXT_SPACING, WHITE);
    }
    const Texture2D& icon =
        play.player_kind == PlayerKind::kitty ? assets.kitty_sprite : assets.nibly_sprite;
    for (int i = 0; i < play.health; i++) {
        DrawTextureEx(icon, life_icon_position(i), 0, 0.5f, WHITE);
    }
}
