/*
 * Fills the given box with a picture for each tile kind and one name beneath them. The kind under
 * the mouse is found once, from the same box, and decides both the hover outline and the name.
 */
#include "editor/screen/draw_palette.h"

#include <optional>

#include "editor/ops/author_view_layout.h"
#include "editor/screen/draw_author_view.h"
#include "level/keywords.h"
#include "render/tile_atlas.h"

namespace {

constexpr float TEXT_SIZE = 18;
constexpr float TEXT_SPACING = 1;
constexpr float TILE_INSET = 2;  // around each picture, where its outline goes
// Drawn inward from the cell's edge, so it must not exceed TILE_INSET or it would cover the
// picture.
constexpr float OUTLINE_WIDTH = 2;

Rectangle rectangle(const WindowBox& box) {
    return {box.x, box.y, box.width, box.height};
}

}  // namespace

void draw_palette(const EditorState& state, const Assets& assets, const WindowBox& box,
                  Vec2 mouse) {
    if (box.empty()) return;
    DrawRectangleRec(rectangle(box), PALETTE_COLOUR);
    const std::optional<TileKind> hovered = palette_brush_at(box, mouse);
    // The casts rely on tile kinds being numbered from 0 without gaps, in the order of
    // TILE_KEYWORDS.
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        const WindowBox cell = palette_cell(box, size_t(i));
        const Rectangle picture{cell.x + TILE_INSET, cell.y + TILE_INSET,
                                cell.width - 2 * TILE_INSET, cell.height - 2 * TILE_INSET};
        DrawTexturePro(assets.tile_atlas, tile_atlas_source(TileKind(i)), picture, {0, 0}, 0,
                       WHITE);
        // The held brush is tested first, so it keeps its own outline even under the mouse.
        if (TileKind(i) == state.brush) {
            DrawRectangleLinesEx(rectangle(cell), OUTLINE_WIDTH, CURSOR_OUTLINE_COLOUR);
        } else if (hovered == TileKind(i)) {
            DrawRectangleLinesEx(rectangle(cell), OUTLINE_WIDTH, PALETTE_HOVER_COLOUR);
        }
    }
    const char* name = TILE_KEYWORDS[size_t(hovered.value_or(state.brush))];
    // Centres the name in the strip that ends PALETTE_PADDING above the box's bottom.
    const float y = box.bottom() - PALETTE_PADDING - PALETTE_NAME_HEIGHT +
                    (PALETTE_NAME_HEIGHT - TEXT_SIZE) / 2;
    DrawTextEx(assets.font, name, {box.x + PALETTE_PADDING, y}, TEXT_SIZE, TEXT_SPACING,
               hovered ? PALETTE_HOVER_COLOUR : RAYWHITE);
}
