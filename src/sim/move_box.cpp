#include <algorithm>

#include "sim/collision.h"

namespace {

// Shortens a displacement by `overlap` towards zero.
float shorten(float d, float overlap) {
    return d > 0 ? d - overlap : d + overlap;
}

// First pass: the horizontal move alone, then, if that is free, the vertical move alone.
void block_first_pass(const Box& box, Vec2& d, const Box& cell) {
    if (auto o = overlap_of({box.x + d.x, box.y, box.w, box.h}, cell)) {
        d.x = shorten(d.x, o->x);
        return;
    }
    if (auto o = overlap_of({box.x, box.y + d.y, box.w, box.h}, cell)) d.y = shorten(d.y, o->y);
}

// Second pass: the whole move, backed out along the axis of the smaller overlap.
void block_second_pass(const Box& box, Vec2& d, const Box& cell) {
    if (auto o = overlap_of({box.x + d.x, box.y + d.y, box.w, box.h}, cell)) {
        if (o->y < o->x) {
            d.y = shorten(d.y, o->y);
        } else {
            d.x = shorten(d.x, o->x);
        }
    }
}

bool slanted_side_applies(const Box& box, const Box& cell, TileShape shape) {
    const bool bottom = shape == TileShape::bottom_left || shape == TileShape::bottom_right;
    const bool left = shape == TileShape::bottom_left || shape == TileShape::top_left;
    if (bottom ? box.y > cell.y : box.y < cell.y) return false;
    if (left) return !(box.x + box.w <= cell.x);
    return !(cell.x + TILE_SIZE <= box.x);
}

}  // namespace

void resolve_corner_tile(const Box& box, Vec2& d, const Box& cell, TileShape shape, bool diagonal) {
    if (!slanted_side_applies(box, cell, shape)) {
        if (diagonal) {
            block_second_pass(box, d, cell);
        } else {
            block_first_pass(box, d, cell);
        }
        return;
    }
    const bool left = shape == TileShape::bottom_left || shape == TileShape::top_left;
    const float probe = left ? box.x + d.x : box.x + d.x + box.w;
    float f = std::min(std::max(probe - cell.x, 0.0f), float(TILE_SIZE));
    if (!left) f = TILE_SIZE - f;
    if (shape == TileShape::bottom_left || shape == TileShape::bottom_right) {
        const float penetration = (box.y + d.y + box.h) - (cell.y + f);
        if (penetration > 0) d.y -= penetration;  // lifted onto the slope
    } else {
        const float penetration = (cell.y + TILE_SIZE - f) - (box.y + d.y);
        if (penetration > 0) d.y += penetration;  // pushed down off the ceiling
    }
}

namespace {

Vec2 resolve_move(TileGrid tiles, const Box& box, Vec2 wanted, bool& sloped) {
    Vec2 d = wanted;
    const float to_x = box.x + d.x;
    const float to_y = box.y + d.y;
    d.x -= to_x - std::clamp(to_x, 0.0f, level_width(tiles));
    d.y -= to_y - std::clamp(to_y, 0.0f, level_height(tiles));

    // The four cells around the destination's top-left corner, always in this order.
    const uint16_t col = cell_index(box.x + d.x);
    const uint16_t row = cell_index(box.y + d.y);
    const uint16_t cols[4] = {col, uint16_t(col + 1), col, uint16_t(col + 1)};
    const uint16_t rows[4] = {row, row, uint16_t(row + 1), uint16_t(row + 1)};

    TileShape shapes[4];
    bool open_air = true;
    for (int i = 0; i < 4; ++i) {
        shapes[i] = tile_shape(tile_at(tiles, rows[i], cols[i]));
        open_air = open_air && shapes[i] == TileShape::empty;
    }
    if (open_air) return d;
    Box cells[4];
    for (int i = 0; i < 4; ++i) {
        cells[i] = {cell_pixel(cols[i]), cell_pixel(rows[i]), TILE_SIZE, TILE_SIZE};
    }
    for (const bool diagonal : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            if (shapes[i] == TileShape::empty) continue;
            if (shapes[i] != TileShape::block) {
                sloped = true;
                resolve_corner_tile(box, d, cells[i], shapes[i], diagonal);
            } else if (diagonal) {
                block_second_pass(box, d, cells[i]);
            } else {
                block_first_pass(box, d, cells[i]);
            }
        }
    }
    return d;
}

}  // namespace

Vec2 move_box(TileGrid tiles, const Box& box, Vec2 wanted) {
    bool sloped = false;
    const Vec2 d = resolve_move(tiles, box, wanted, sloped);
    // Only the four cells around the destination are looked at, and a slope may lift the
    // box past them into a block above (a slope under a low ceiling). Such a move goes no
    // further than the grid allows: straight up or down alone, or not at all.
    if (!sloped || !box_in_block(tiles, {box.x + d.x, box.y + d.y, box.w, box.h}) ||
        box_in_block(tiles, box)) {
        return d;
    }
    if (wanted.x != 0) {
        const Vec2 upright = move_box(tiles, box, {0, wanted.y});
        if (!box_in_block(tiles, {box.x, box.y + upright.y, box.w, box.h})) return upright;
    }
    return {0, 0};
}
