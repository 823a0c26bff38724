#pragma once
// The simulation's points as raylib's.

#include "raylib.h"
#include "sim/vec2.h"

inline Vector2 to_vector2(Vec2 v) {
    return {v.x, v.y};
}
