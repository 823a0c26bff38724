/*
 * Works out each axis on its own from the player's centre and the level's length.
 */
#include "sim/camera.h"

#include <algorithm>

#include "sim/bodies.h"
#include "sim/grid.h"

namespace {

float follow(float centre, float level_length) {
    // On a shorter axis the bounds would cross, which std::clamp forbids.
    if (level_length - CANVAS_CENTER >= CANVAS_CENTER) {
        return std::clamp(centre, CANVAS_CENTER, level_length - CANVAS_CENTER);
    }
    return centre;
}

}  // namespace

Vec2 camera_centre(const PlayState& play) {
    const Vec2 centre = player_centre(play);
    return {follow(centre.x, level_width(play.tiles)), follow(centre.y, level_height(play.tiles))};
}
