/*
 * Moves the player through one frame. Gravity and the keys give a wanted displacement, move_box
 * cuts it to what the grid allows, and contact_step sees that move before the position changes.
 * Walking is added to the displacement only, never to player_vel, so it stops with the key, while
 * a leap's sideways speed lasts until landing or a block.
 */
#include "sim/player.h"

#include <algorithm>
#include <cmath>

#include "sim/bodies.h"
#include "sim/claws.h"
#include "sim/collision.h"
#include "sim/combat.h"
#include "sim/damage.h"
#include "sim/jump.h"

namespace {

constexpr float NIBLY_WALK = 3;
constexpr float KITTY_WALK = 6;
constexpr float KITTY_CLIMB = 6;

// Wanted vertical displacement of the kitty: climbing while on a wall, falling otherwise.
float kitty_control(PlayState& play, const InputFrame& input) {
    float dy = play.player_vel.y;
    if (kitty_touches_wall(play)) {
        // Clearing the fall speed each frame on a wall keeps gravity from building up, so the
        // kitty hangs still without keys and drops from rest on leaving it.
        play.player_vel.y = 0;
        dy = is_held(input, Key::up) ? -KITTY_CLIMB : is_held(input, Key::down) ? KITTY_CLIMB : 0;
    }
    if (is_held(input, Key::space) && play.action_timer == 0) {
        play.action_timer = CLAW_TIME;  // the claws land from the next frame on
    } else if (play.action_timer != 0) {
        if (claws_out(play.action_timer)) claw_strike(play);
        play.action_timer -= 1;
    }
    return dy;
}

}  // namespace

bool kitty_touches_wall(const PlayState& play) {
    const float x = play.player_pos.x;
    const float y = play.player_pos.y;
    const uint16_t col = cell_index(x);
    const uint16_t top_row = cell_index(y);
    // 35.5 rather than 36 keeps a box resting on a cell edge out of the row below: y = 72 gives
    // row 2, where 108 would give row 3 and make the floor count as a wall.
    const uint16_t bottom_row = cell_index(y + 35.5f);
    const auto climbable = [&](uint16_t c) {
        return is_climbable(tile_at(play.tiles, top_row, c)) ||
               is_climbable(tile_at(play.tiles, bottom_row, c));
    };
    // Gaps may be negative (the box overlapping the wall): that still counts as touching.
    const uint16_t left_col = uint16_t(col - 1);
    // In column 0 the index to the left wraps to 65535, which reads as grass at pixel 65500;
    // without the col test the level's left edge would always count as touched.
    if (col != 0 && climbable(left_col) && x - (cell_pixel(left_col) + TILE_SIZE) < 1) return true;
    const uint16_t right_col = uint16_t(cell_index(x + 35.5f) + 1);
    return climbable(right_col) && cell_pixel(right_col) - (x + TILE_SIZE) < 1;
}

void step_player(PlayState& play, const InputFrame& input, FrameSounds& sounds) {
    play.frame_count += 1;
    if (play.invulnerable_frames > 0) play.invulnerable_frames -= 1;
    play.player_vel.y += GRAVITY;

    const float ground = ground_distance(play.tiles, player_box(play));
    const bool on_ground = ground < 1;
    if (on_ground) {
        if (standing_on_hazard(play.tiles, play.player_pos)) damage_player(play);
        // Must come before start_jump, which may set a leap's sideways speed in this same frame.
        play.player_vel.x = 0;
    }

    Vec2 wanted;
    if (play.player_kind == PlayerKind::nibly) {
        if (play.action_timer != 0) {
            play.action_timer -= 1;
        } else if (jump_held(input) && on_ground) {
            start_jump(play, input, sounds);
        }
        wanted = play.player_vel;
    } else {
        wanted.y = kitty_control(play, input);
        wanted.x = play.player_vel.x;
    }

    const float walk = play.player_kind == PlayerKind::nibly ? NIBLY_WALK : KITTY_WALK;
    if (is_held(input, Key::left)) {
        wanted.x -= walk;
        play.facing = Facing::left;
    } else if (is_held(input, Key::right)) {
        wanted.x += walk;
        play.facing = Facing::right;
    }

    const Vec2 moved = move_box(play.tiles, player_box(play), wanted);
    contact_step(play, moved, input, sounds);

    // Stay glued to the ground down slopes and over small drops.
    const float ground_before = ground_distance(play.tiles, player_box(play));
    play.player_pos = play.player_pos + moved;
    const float ground_after = ground_distance(play.tiles, player_box(play));
    // Walking 3 pixels down a slope leaves a gap of about 2.5, below the limit of 4, so the player
    // snaps down. A plain jump opens a gap of 11 and escapes.
    if (ground_before < 1 && ground_after < std::fabs(wanted.x) + 1) {
        play.player_pos.y += std::max(ground_after, 0.0f);
    }

    // move_box returns an unhindered component unchanged, so exact comparison detects a block; at
    // rest this clears gravity's 0.5 each frame.
    if (moved.x != wanted.x) play.player_vel.x = 0;
    if (moved.y != wanted.y) play.player_vel.y = 0;
}
