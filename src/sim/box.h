#pragma once
// Axis-aligned boxes in world pixels, the shape of everything that collides.

#include <algorithm>
#include <optional>

#include "sim/vec2.h"

// Top-left corner and size.
struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Strict overlap: boxes that only touch do not overlap.
inline bool boxes_overlap(const Box& a, const Box& b) {
    return (a.x > b.x ? a.x : b.x) < (a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w) &&
           (a.y > b.y ? a.y : b.y) < (a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h);
}

// How far two boxes overlap on each axis, when they overlap strictly.
inline std::optional<Vec2> overlap_of(const Box& a, const Box& b) {
    const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    if (ox > 0 && oy > 0) return Vec2{ox, oy};
    return std::nullopt;
}
