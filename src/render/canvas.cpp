#include "render/canvas.h"

#include <algorithm>

float canvas_scale(float w, float h) {
    return std::min(w / CANVAS_SIZE, h / CANVAS_SIZE);
}

Vector2 canvas_offset(float w, float h) {
    const float s = canvas_scale(w, h);
    return {(w - CANVAS_SIZE * s) / 2, (h - CANVAS_SIZE * s) / 2};
}

namespace {

// The camera's target on one axis: the player's centre, kept CANVAS_CENTER away from the
// level's edges when the level is at least a canvas long on that axis.
float follow(float centre, float level_length) {
    if (level_length - CANVAS_CENTER >= CANVAS_CENTER) {
        return std::max(CANVAS_CENTER, std::min(centre, level_length - CANVAS_CENTER));
    }
    return centre;
}

}  // namespace

Camera2D world_camera(const PlayState& play, float w, float h) {
    // A grid without rows has no first row to take the width from: both sizes count as 0
    // and the view follows the player freely.
    const float level_width = play.tiles.empty() ? 0.f : float(play.tiles[0].size() * TILE_SIZE);
    const float level_height = float(play.tiles.size() * TILE_SIZE);
    Camera2D camera{};
    camera.offset = {w / 2, h / 2};
    camera.target = {follow(play.player_pos.x + 18, level_width),
                     follow(play.player_pos.y + 18, level_height)};
    camera.rotation = 0;
    camera.zoom = canvas_scale(w, h);
    return camera;
}

Camera2D hud_camera(float w, float h) {
    Camera2D camera{};
    camera.offset = canvas_offset(w, h);
    camera.target = {0, 0};
    camera.rotation = 0;
    camera.zoom = canvas_scale(w, h);
    return camera;
}

Vector2 world_to_canvas(Vector2 point, Vector2 target) {
    return {point.x - target.x + CANVAS_CENTER, point.y - target.y + CANVAS_CENTER};
}

void draw_letterbox(float w, float h) {
    const Vector2 bar = canvas_offset(w, h);
    DrawRectangleRec({0, 0, bar.x, h}, BLACK);
    DrawRectangleRec({w - bar.x, 0, bar.x, h}, BLACK);
    DrawRectangleRec({0, 0, w, bar.y}, BLACK);
    DrawRectangleRec({0, h - bar.y, w, bar.y}, BLACK);
}
