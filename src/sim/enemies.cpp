/*
 * Advances the enemies by one step and lets turrets and the boss add to the lists of shots and
 * beams. step_enemies waits out an enemy's spawn delay, wakes it when its box meets the camera's
 * square, and hands it to act, which picks the step by the kind's motion. Walkers, hoppers and
 * flyers move by what move_box allows, while turrets and the boss stay in place. The position
 * before the step is kept in prev_pos, from which contact_step works out the enemy's own motion.
 */
#include "sim/enemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "maths/trig.h"
#include "sim/bodies.h"
#include "sim/boss.h"
#include "sim/camera.h"
#include "sim/collision.h"
#include "sim/growable.h"
#include "sim/player.h"

namespace {

constexpr float WALKER_SNAP = 3;
constexpr float HOP_SPEED = -11;
constexpr float FLYER_SPEED = 1.5f;
constexpr float FLYER_GUARD_RADIUS = 360;
constexpr float TURRET_SHOT_SPEED = 4;
constexpr float BEAM_OPENING = 0.34906584f;  // 20 degrees

void step_walker(PlayState& play, Enemy& e) {
    e.vel.y += GRAVITY;
    const float ground_before = ground_distance(play.tiles, enemy_box(e));
    float dx = 0;
    // Until its first landing a walker falls straight down; after that it keeps its speed in the
    // air too.
    if (ground_before < 1) {
        e.landed = true;
        // Turn back where the ground one step ahead drops too far.
        const float lead = e.speed > 0 ? TILE_SIZE : 0;
        // Both probes are thin boxes at the leading edge, just above the feet. At speed 2 a 45
        // degree slope drops 2 pixels between them, within the limit of 3, so the walker goes on;
        // a drop of 36 turns it back.
        const float here = ground_distance(play.tiles, {e.pos.x + lead, e.pos.y + 35, 1, 0.5f});
        const float ahead =
            ground_distance(play.tiles, {e.pos.x + lead + e.speed, e.pos.y + 35, 1, 0.5f});
        if (ahead - here > std::fabs(e.speed) + 1) e.speed = -e.speed;
        dx = e.speed;
    } else if (e.landed) {
        dx = e.speed;
    }
    const Vec2 moved = move_box(play.tiles, enemy_box(e), {dx, e.vel.y});
    e.pos = e.pos + moved;
    const float ground_after = ground_distance(play.tiles, enemy_box(e));
    // Keeps a walker on a descending slope: a gap of 2 is closed at once, a gap of 3 or more is
    // left to gravity, and a negative distance never lifts it.
    if (ground_before < 1 && ground_after < WALKER_SNAP) e.pos.y += std::max(ground_after, 0.0f);
    if (moved.x != dx) e.speed = -e.speed;
    // A shortened fall clears the speed, or gravity would pile up while the walker stands.
    if (moved.y != e.vel.y) e.vel.y = 0;
}

void step_hopper(PlayState& play, Enemy& e) {
    e.vel.y += GRAVITY;
    if (ground_distance(play.tiles, enemy_box(e)) < 1) e.landed = true;
    const float dx = e.landed ? e.speed : 0;
    const Vec2 moved = move_box(play.tiles, enemy_box(e), {dx, e.vel.y});
    e.pos = e.pos + moved;
    if (moved.x != dx) e.speed = -e.speed;
    if (moved.y != e.vel.y) e.vel.y = 0;
    // Must follow the reset above, which could otherwise wipe out the new jump.
    if (ground_distance(play.tiles, enemy_box(e)) < 1) e.vel.y = HOP_SPEED;
}

// Flies straight towards `target` from the flyer's centre.
void fly_towards(PlayState& play, Enemy& e, Vec2 target) {
    // 18 and 28 are half the height and width of the flyers' 56 x 36 box.
    const float angle = trig::atan2(target.y - (e.pos.y + 18), target.x - (e.pos.x + 28));
    // The step is not shortened near the target: from 1 pixel away an unhindered flyer ends 0.5
    // beyond it.
    const Vec2 wanted{FLYER_SPEED * trig::cos(angle), FLYER_SPEED * trig::sin(angle)};
    e.pos = e.pos + move_box(play.tiles, enemy_box(e), wanted);
}

// Chases a player who comes near its home, and drifts back home otherwise.
void step_guarding_flyer(PlayState& play, Enemy& e) {
    const Vec2 home = e.state.flyer.anchor;
    const Vec2 to_player = play.player_pos - home;
    const float distance = std::sqrt(to_player.x * to_player.x + to_player.y * to_player.y);
    // The distance runs from home to the player's corner, not from the flyer. A player 216 across
    // and 288 down is exactly 360 away and is still chased.
    fly_towards(play, e, distance > FLYER_GUARD_RADIUS ? home : player_centre(play));
}

void step_turret(PlayState& play, Enemy& e) {
    TurretState& t = e.state.turret;
    const Vec2 centre = e.pos + Vec2{18, 18};
    const Vec2 target = player_centre(play);
    // Aims before the cooldown check, so the aim follows the player while reloading too.
    t.aim = trig::atan2(target.y - centre.y, target.x - centre.x);
    if (t.cooldown != 0) {
        t.cooldown -= 1;
        return;
    }
    t.cooldown = TURRET_RELOAD;
    const Vec2 vel{TURRET_SHOT_SPEED * trig::cos(t.aim), TURRET_SHOT_SPEED * trig::sin(t.aim)};
    append(play.shots, Shot{centre, vel, 0, false});
}

void step_boss(PlayState& play, Enemy& e) {
    BossState& b = e.state.boss;
    // A stun also holds both cooldowns, which resume where they stopped.
    if (b.stun != 0) {
        b.stun -= 1;
        return;
    }
    if (b.shot_cooldown != 0) {
        b.shot_cooldown -= 1;
    } else {
        // The countdown takes 120 steps and the next shot comes on the one after, 121 steps apart
        // without a stun.
        b.shot_cooldown = BOSS_SHOT_RELOAD;
        append(play.shots, Shot{e.pos + BOSS_SHOT_EMITTERS[b.next_shot_gun], {0, 0}, 0, true});
        b.next_shot_gun = uint8_t((b.next_shot_gun + 1) % 5);
    }
    // Above this limit the beam cooldown does not run either.
    if (b.hp > BOSS_BEAMS_FROM_HP) return;
    if (b.beam_cooldown != 0) {
        b.beam_cooldown -= 1;
        return;
    }
    b.beam_cooldown = BOSS_BEAM_RELOAD;
    // The beam opens to one side of the player and sweeps back over it; sides alternate.
    const Vec2 origin = e.pos + BOSS_BEAM_EMITTERS[b.next_beam_gun];
    const Vec2 target = player_centre(play);
    const float toward_player = trig::atan2(target.y - origin.y, target.x - origin.x);
    const float side = b.beam_flip ? -1.0f : 1.0f;
    append(play.beams,
           Beam{origin, toward_player - BEAM_OPENING * side, 90, 60, side * ONE_DEGREE});
    b.beam_flip = !b.beam_flip;
    b.next_beam_gun = uint8_t((b.next_beam_gun + 1) % 5);
}

void act(PlayState& play, Enemy& e) {
    switch (enemy_traits(e.kind).motion) {
        case EnemyMotion::walker:
            step_walker(play, e);
            break;
        case EnemyMotion::hopper:
            step_hopper(play, e);
            break;
        case EnemyMotion::guarding_flyer:
            step_guarding_flyer(play, e);
            break;
        case EnemyMotion::chasing_flyer:
            fly_towards(play, e, player_centre(play));
            break;
        case EnemyMotion::turret:
            step_turret(play, e);
            break;
        case EnemyMotion::boss:
            step_boss(play, e);
            break;
    }
}

}  // namespace

bool in_activation_square(const PlayState& play, const Enemy& enemy) {
    const Vec2 centre = camera_centre(play);
    const Box square{centre.x - CANVAS_CENTER, centre.y - CANVAS_CENTER, CANVAS_SIZE, CANVAS_SIZE};
    return boxes_overlap(enemy_box(enemy), square);
}

void step_enemies(PlayState& play) {
    for (size_t i = 0; i < play.enemies.size();) {
        // The reference holds through act, which adds to shots and beams but not to enemies; it
        // must not be used after swap_remove.
        Enemy& e = play.enemies[i];
        if (e.spawn_delay != 0) {
            e.spawn_delay -= 1;
        } else {
            e.prev_pos = e.pos;
            // Nothing here clears active, so an enemy once awake goes on acting out of view.
            if (!e.active && in_activation_square(play, e)) e.active = true;
            if (e.active) act(play, e);
        }
        // Checked after acting, so an enemy already marked dead can still act once before it goes.
        if (e.dead) {
            swap_remove(play.enemies, i);  // the enemy moved into slot i goes next
        } else {
            ++i;
        }
    }
}
