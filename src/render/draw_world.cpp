#include "render/draw_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "maths/trig.h"
#include "render/to_vector2.h"
#include "rlgl.h"
#include "sim/camera.h"
#include "sim/grid.h"

namespace {

constexpr Color BROWN_FINISH = {127, 106, 79, 255};
constexpr Color BEAM_MARKER = {253, 249, 0, 255};
constexpr Color BEAM_RAY = {255, 109, 194, 255};
// Twice the canvas: both beam lines always leave the view.
constexpr float BEAM_REACH = 2 * CANVAS_SIZE;

Vector2 along(Vector2 origin, float angle) {
    return {origin.x + BEAM_REACH * trig::cos(angle), origin.y + BEAM_REACH * trig::sin(angle)};
}

void draw_beam(const Beam& beam) {
    // The marker shows where the sweep will stop; the ray is thin while it only warns.
    const Vector2 origin = to_vector2(beam.origin);
    const float end = beam.angle + float(beam.lifetime) * beam.turn;
    DrawLineEx(origin, along(origin, end), 1, BEAM_MARKER);
    DrawLineEx(origin, along(origin, beam.angle), beam.delay != 0 ? 3 : 7, BEAM_RAY);
}

void draw_shot(const Shot& shot, const Assets& assets) {
    const Texture2D& sprite = shot.homing ? assets.rocket_sprite : assets.bullet_sprite;
    const float w = shot.homing ? 15 : 9;
    const float h = shot.homing ? 11 : 9;
    // Centred on the shot's point and turned so that the rocket's nose points along angle.
    rlPushMatrix();
    rlTranslatef(shot.pos.x, shot.pos.y, 0);
    rlRotatef(shot.angle * 180 / -std::numbers::pi_v<float>, 0, 0, -1);
    DrawTextureV(sprite, {-w / 2, -h / 2}, WHITE);
    rlPopMatrix();
}

}  // namespace

void draw_world(const PlayState& play, const Assets& assets, TileLayer& tiles) {
    draw_tile_layer(tiles, play.tiles, assets.tile_atlas);
    for (const GridPos& cell : play.finish) {
        DrawRectangleV(to_vector2(cell_corner(cell)), {36, 36}, BROWN_FINISH);
    }
    for (const Enemy& enemy : play.enemies)
        draw_enemy(enemy, assets);
    draw_player(play.player_pos, play.invulnerable_frames, play.player_kind, play.action_timer,
                play.facing, assets);
    for (const GridPos& cell : play.carrots)
        DrawTextureV(assets.carrot_sprite, to_vector2(cell_corner(cell)), WHITE);
    for (const Beam& beam : play.beams)
        draw_beam(beam);
    for (const Shot& shot : play.shots)
        draw_shot(shot, assets);
}
