/*
 * Fits the square canvas to a window: the smaller of the two axis ratios becomes the scale, and
 * the space left over is split evenly on both sides. The cameras and the letterbox build on this
 * fit, so they line up only when given the same w and h.
 */
#include "render/canvas.h"

#include <algorithm>

#include "render/to_vector2.h"

float canvas_scale(float w, float h) {
    return std::min(w / CANVAS_SIZE, h / CANVAS_SIZE);
}

Vector2 canvas_offset(float w, float h) {
    // A 1920 x 1080 window gives a scale of 1080 / 864 = 1.25 and an offset of (420, 0).
    const float s = canvas_scale(w, h);
    return {(w - CANVAS_SIZE * s) / 2, (h - CANVAS_SIZE * s) / 2};
}

Camera2D world_camera(const PlayState& play, float w, float h) {
    Camera2D camera{};
    camera.offset = {w / 2, h / 2};
    camera.target = to_vector2(camera_centre(play));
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
    // Both cameras have the same zoom, so no scaling is needed: the target itself lands on the
    // canvas's centre.
    return {point.x - target.x + CANVAS_CENTER, point.y - target.y + CANVAS_CENTER};
}

void draw_letterbox(float w, float h) {
    const Vector2 bar = canvas_offset(w, h);
    DrawRectangleRec({0, 0, bar.x, h}, BLACK);
    DrawRectangleRec({w - bar.x, 0, bar.x, h}, BLACK);
    DrawRectangleRec({0, 0, w, bar.y}, BLACK);
    DrawRectangleRec({0, h - bar.y, w, bar.y}, BLACK);
}
