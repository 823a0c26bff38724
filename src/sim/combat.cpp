#include "sim/combat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "maths/trig.h"
#include "sim/bodies.h"
#include "sim/boss.h"
#include "sim/claws.h"
#include "sim/collision.h"
#include "sim/damage.h"
#include "sim/growable.h"
#include "sim/jump.h"

namespace {

// A touch that is not a stomp.
void side_hit(PlayState& play, const Enemy& enemy) {
    if (enemy_traits(enemy.kind).hurts_by_touch) damage_player(play);
}

// Whether the mover, moving by v, closed the vertical gap to the obstacle after the
// horizontal one (each measured along the motion; a gap already closed counts as -1).
bool lands_on_top(const Box& mover, Vec2 v, const Box& obstacle) {
    const float angle = trig::atan2(v.y, v.x);
    const float gap_y =
        v.y > 0 ? obstacle.y - (mover.y + mover.h) : mover.y - (obstacle.y + obstacle.h);
    const float time_y = gap_y < 0 ? -1 : std::fabs(gap_y / trig::sin(angle));
    const float gap_x =
        v.x > 0 ? obstacle.x - (mover.x + mover.w) : mover.x - (obstacle.x + obstacle.w);
    const float time_x = gap_x < 0 ? -1 : std::fabs(gap_x / trig::cos(angle));
    return time_y > time_x;
}

void hit_boss(PlayState& play, Enemy& boss) {
    BossState& state = boss.state.boss;
    if (state.stun != 0) return;  // stunned: only a bounce
    state.hp -= 1;
    state.stun = BOSS_STUN;
    if (state.hp == 0) {
        boss.dead = true;
        return;
    }
    play.shots.clear();
    play.beams.clear();
    // Two rays from either side of the boss's centre, straight up, opening outwards.
    const float up = float(-std::numbers::pi / 2);
    append(play.beams, Beam{boss.pos + Vec2{102, 360}, up, 90, 120, -ONE_DEGREE});
    append(play.beams, Beam{boss.pos + Vec2{114, 360}, up, 90, 120, ONE_DEGREE});
}

// How far up the grid lets `box` rise, at most `height`: in steps no longer than a cell,
// so that no floor is skipped, stopping at the first step the grid shortens.
float rise_allowed(TileGrid tiles, Box box, float height) {
    float risen = 0;
    while (risen < height) {
        const float wanted = std::min(height - risen, float(TILE_SIZE));
        const float rose = -move_box(tiles, box, {0, -wanted}).y;
        risen += rose;
        box.y -= rose;
        if (rose != wanted) break;
    }
    return risen;
}

// Whoever moved, the player ends the frame standing on the enemy's top edge: the lift is
// measured from where the frame's move (`moved`, added after the contacts) puts the
// player, and the grid may cut it short, so a stomp never lifts the player into a wall.
void stomp(PlayState& play, Enemy& enemy, Vec2 moved, const Box& enemy_now, const InputFrame& input,
           FrameSounds& sounds) {
    const float lift = ((moved.y + play.player_pos.y) + TILE_SIZE) - enemy_now.y;
    const Box landed{play.player_pos.x + moved.x, play.player_pos.y + moved.y, TILE_SIZE,
                     TILE_SIZE};
    play.player_pos.y -= rise_allowed(play.tiles, landed, lift);
    start_jump(play, input, sounds);
    switch (enemy_traits(enemy.kind).stomp) {
        case Stomp::kills:
            enemy.dead = true;
            break;
        case Stomp::wounds:
            hit_boss(play, enemy);
            break;
        case Stomp::none:
            break;
    }
}

}  // namespace

void contact_step(PlayState& play, Vec2 moved, const InputFrame& input, FrameSounds& sounds) {
    for (Enemy& enemy : play.enemies) {
        const Box enemy_now = enemy_box(enemy);
        const Box before = player_box(play);
        const Box after{before.x + moved.x, before.y + moved.y, before.w, before.h};
        if (!boxes_overlap(after, enemy_now)) continue;
        if (play.player_kind == PlayerKind::kitty) {
            damage_player(play);
            continue;
        }
        if (!boxes_overlap(before, enemy_now)) {
            // The player ran into the enemy.
            if (moved.y < 0 || !lands_on_top(before, moved, enemy_now)) {
                side_hit(play, enemy);
            } else {
                stomp(play, enemy, moved, enemy_now, input, sounds);
            }
        } else {
            // The enemy ran into the player.
            const Vec2 v = enemy.pos - enemy.prev_pos;
            const Box mover{enemy.prev_pos.x, enemy.prev_pos.y, enemy_now.w, enemy_now.h};
            if (v.y > 0 || !lands_on_top(mover, v, before)) {
                side_hit(play, enemy);
            } else {
                stomp(play, enemy, moved, enemy_now, input, sounds);
            }
        }
    }
}

void claw_strike(PlayState& play) {
    const Box claws = claw_box(play.player_pos, play.facing);
    for (Enemy& enemy : play.enemies) {
        if (boxes_overlap(claws, enemy_box(enemy))) enemy.dead = true;
    }
}
