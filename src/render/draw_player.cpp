/*
 * Draws the player as one 36-pixel picture chosen by kind and action timer, darkened while
 * invulnerable, then lays the kitty's claws over it as a black box from claw_box.
 */
#include "render/draw_world.h"
#include "render/to_vector2.h"
#include "sim/claws.h"

namespace {

const Texture2D& player_sprite(PlayerKind kind, uint8_t action_timer, const Assets& assets) {
    if (kind == PlayerKind::nibly) return assets.nibly_sprite;  // its timer is the jump cooldown
    // Any nonzero timer selects the claw picture; the black box in draw_player also needs
    // claws_out to agree.
    return action_timer == 0 ? assets.kitty_sprite : assets.kitty_claw_sprite;
}

}  // namespace

void draw_player(Vec2 pos, uint8_t invulnerable_frames, PlayerKind kind, uint8_t action_timer,
                 Facing facing, const Assets& assets) {
    const Color tint = invulnerable_frames != 0 ? Color{130, 130, 130, 255} : WHITE;
    // The pictures face right; a negative source width mirrors them.
    const float source_width = facing == Facing::right ? 36.f : -36.f;
    DrawTextureRec(player_sprite(kind, action_timer, assets), {0, 0, source_width, 36},
                   to_vector2(pos), tint);

    if (kind == PlayerKind::kitty && claws_out(action_timer)) {
        const Box claws = claw_box(pos, facing);
        DrawRectangleRec({claws.x, claws.y, claws.w, claws.h}, BLACK);
    }
}
