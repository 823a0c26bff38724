#pragma once
// A rectangle of the window, in window pixels, for the boxes drawn over the editor and the
// mouse's hits on them.

#include "sim/vec2.h"

struct WindowBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

// Whether two boxes share any pixel; boxes that only touch do not.
inline bool boxes_overlap(const WindowBox& a, const WindowBox& b) {
    return !a.empty() && !b.empty() && a.x < b.right() && b.x < a.right() && a.y < b.bottom() &&
           b.y < a.bottom();
}
