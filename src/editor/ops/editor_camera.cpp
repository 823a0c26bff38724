/*
 * Converts between window and world coordinates for a camera given by a target, drawn at
 * EDITOR_VIEW_CENTER, and a zoom factor. Picking a cell and zooming about the mouse go through
 * world_point, and scrolling and dragging divide by the zoom so that a movement has the same size
 * on screen at every zoom. The zoom has no limits here, so the cell lookups handle infinite and
 * undefined coordinates themselves.
 */
#include "editor/ops/editor_camera.h"

#include <algorithm>
#include <cmath>

#include "sim/cell_span.h"

namespace {

// World coordinate -> index of a cell among `count`, clamped. Undefined coordinates (NaN
// after an extreme zoom) count as negative.
size_t clamped_cell(float world, size_t count) {
    if (!(world > 0)) return 0;
    // Compared before the cast below, because converting a float too large for size_t is undefined
    // behaviour.
    if (double(world) >= double(count) * TILE_SIZE) return count - 1;
    return size_t(world) / TILE_SIZE;
}

}  // namespace

Vec2 world_point(const EditorCamera& camera, Vec2 window) {
    return {(window.x - EDITOR_VIEW_CENTER) / camera.zoom + camera.target.x,
            (window.y - EDITOR_VIEW_CENTER) / camera.zoom + camera.target.y};
}

Vec2 window_point(const EditorCamera& camera, Vec2 world) {
    return {(world.x - camera.target.x) * camera.zoom + EDITOR_VIEW_CENTER,
            (world.y - camera.target.y) * camera.zoom + EDITOR_VIEW_CENTER};
}

// A mouse beyond the grid gets the nearest edge cell, unlike in cell_under, which does not look at
// the level's size.
std::optional<GridPos> cursor_cell(const EditorState& state, Vec2 mouse) {
    const Vec2 world = world_point(state.camera, mouse);
    const size_t row = clamped_cell(world.y, grid_height(state));
    const size_t col = clamped_cell(world.x, grid_width(state));
    if (row >= GRID_POS_LIMIT || col >= GRID_POS_LIMIT) return std::nullopt;
    return GridPos{uint16_t(row), uint16_t(col)};
}

std::optional<GridPos> cell_under(const EditorCamera& camera, Vec2 mouse) {
    const Vec2 world = world_point(camera, mouse);
    // Rounding down keeps a point just left of the grid out of column 0: -0.5 becomes -1, where a
    // plain cast would give 0.
    const float col = std::floor(world.x / TILE_SIZE), row = std::floor(world.y / TILE_SIZE);
    // Written as a negated range test so that NaN, which fails every comparison, also ends in
    // nullopt.
    if (!(col >= 0 && row >= 0 && col < GRID_POS_LIMIT && row < GRID_POS_LIMIT)) {
        return std::nullopt;
    }
    return GridPos{uint16_t(row), uint16_t(col)};
}

void scroll_view(EditorCamera& camera, ScrollDirection direction) {
    // Four window units at any zoom: at zoom 2 the target moves 2 world units, at zoom 0.5 it
    // moves 8.
    const float step = 4 / camera.zoom;
    switch (direction) {
        case ScrollDirection::up:
            camera.target.y -= step;
            break;
        case ScrollDirection::left:
            camera.target.x -= step;
            break;
        case ScrollDirection::down:
            camera.target.y += step;
            break;
        case ScrollDirection::right:
            camera.target.x += step;
            break;
    }
}

void halve_zoom(EditorCamera& camera) {
    camera.zoom *= 0.5f;
}

void double_zoom(EditorCamera& camera) {
    camera.zoom *= 2;
}

void zoom_about(EditorCamera& camera, Vec2 mouse, bool in) {
    const Vec2 from_center{mouse.x - EDITOR_VIEW_CENTER, mouse.y - EDITOR_VIEW_CENTER};
    // Taken before the zoom changes, as the target is then solved to put this point back under the
    // mouse. With the mouse 100 right of the center, target.x 0 and zoom 1, world.x is 100;
    // zooming in to 2 sets target.x to 100 - 50 = 50, and (100 - 50) * 2 is again 100 right of the
    // center.
    const Vec2 world = world_point(camera, mouse);
    if (in) {
        double_zoom(camera);
    } else {
        halve_zoom(camera);
    }
    camera.target = {world.x - from_center.x / camera.zoom, world.y - from_center.y / camera.zoom};
}

void drag_view(EditorCamera& camera, Vec2 moved) {
    camera.target.x -= moved.x / camera.zoom;
    camera.target.y -= moved.y / camera.zoom;
}

CellRect visible_cells(const EditorState& state, float width, float height) {
    const EditorCamera& camera = state.camera;
    // As world_point does, but in double: at a zoom near 0 the window's edges lie farther out
    // in the world than a float reaches, and the cells there still show.
    const double zoom = camera.zoom;
    if (!(zoom > 0) || !std::isfinite(zoom)) return {};
    const auto world_x = [&](double x) {
        return (x - EDITOR_VIEW_CENTER) / zoom + camera.target.x;
    };
    const auto world_y = [&](double y) {
        return (y - EDITOR_VIEW_CENTER) / zoom + camera.target.y;
    };
    const CellSpan rows = cells_overlapping(world_y(0), world_y(height), grid_height(state));
    const CellSpan cols = cells_overlapping(world_x(0), world_x(width), grid_width(state));
    // If either span is empty no cell shows, so the result is wholly empty rather than a range of
    // rows without columns.
    if (rows.begin >= rows.end || cols.begin >= cols.end) return {};
    return {rows.begin, rows.end, cols.begin, cols.end};
}
