/*
 * Advances the shots and beams in flight and applies their hits to the player. A shot moves, then
 * is tested as a single point against the player and the grid; a beam counts down its warning,
 * then tests, turns and ages. Both lists are edited while being walked, so the index moves on only
 * when the current entry stays.
 */
#include "sim/projectiles.h"

#include <cmath>

#include "maths/trig.h"
#include "sim/bodies.h"
#include "sim/collision.h"
#include "sim/damage.h"
#include "sim/growable.h"

namespace {

constexpr float HOMING_PULL = 0.3f;
constexpr float HOMING_TOP_SPEED = 5;

// The player's box with its edges included.
bool hits_player(const PlayState& play, Vec2 p) {
    const Vec2 at = play.player_pos;
    return at.x <= p.x && p.x <= at.x + TILE_SIZE && at.y <= p.y && p.y <= at.y + TILE_SIZE;
}

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Adds a small pull towards the player's centre, then caps the speed. A shot at (5, 0) with the
// player straight below becomes (5, 0.3), scaled back to about (4.99, 0.30). The angle is that of
// the pull, not of the flight.
void steer(const PlayState& play, Shot& shot) {
    const Vec2 target = player_centre(play);
    shot.angle = trig::atan2(target.y - shot.pos.y, target.x - shot.pos.x);
    shot.vel =
        shot.vel + Vec2{HOMING_PULL * trig::cos(shot.angle), HOMING_PULL * trig::sin(shot.angle)};
    const float speed = length(shot.vel);
    if (speed > HOMING_TOP_SPEED) shot.vel = shot.vel * (1 / speed) * HOMING_TOP_SPEED;
}

}  // namespace

void step_shots(PlayState& play) {
    for (size_t i = 0; i < play.shots.size();) {
        Shot& shot = play.shots[i];
        if (shot.homing) steer(play, shot);
        shot.pos = shot.pos + shot.vel;
        bool gone = false;
        if (hits_player(play, shot.pos) && play.invulnerable_frames == 0) {
            damage_player(play);
            gone = true;
        } else {
            gone = point_in_solid(play.tiles, shot.pos);  // an invulnerable player is flown through
        }
        if (gone) {
            // Removal puts another shot in slot i, so i stays put to give that one its turn.
            swap_remove(play.shots, i);
        } else {
            ++i;
        }
    }
}

void step_beams(PlayState& play) {
    for (size_t i = 0; i < play.beams.size();) {
        Beam& beam = play.beams[i];
        if (beam.delay != 0) {
            beam.delay -= 1;  // still a harmless warning
            ++i;
            continue;
        }
        // A ray without end: the point along it as far out as the player's centre.
        const Vec2 to_player = player_centre(play) - beam.origin;
        const float reach = length(to_player);
        const Vec2 tip =
            beam.origin + Vec2{reach * trig::cos(beam.angle), reach * trig::sin(beam.angle)};
        // Only this one point is tested, so the aim needed tightens with distance: for a player
        // level with the origin and 360 pixels away, about 3 degrees either side.
        if (hits_player(play, tip) && play.invulnerable_frames == 0) damage_player(play);
        // Turning after the test makes the first harmful frame use the angle shown during the
        // warning.
        beam.angle += beam.turn;
        // The lifetime must be at least 1 on arrival here, since an unsigned 0 would wrap to a
        // huge count.
        beam.lifetime -= 1;
        if (beam.lifetime == 0) {
            swap_remove(play.beams, i);
        } else {
            ++i;
        }
    }
}
