#include "render/tile_layer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/tile_atlas.h"
#include "render/visible_world.h"
#include "rlgl.h"
#include "sim/cell_span.h"

namespace {

// Beyond this many texels on a side (a very wide or far zoomed-out view) the texture would
// be larger than some renderers allow: such views are drawn tile by tile.
constexpr size_t MAX_LAYER_TEXELS = 4096;
constexpr size_t MAX_LAYER_CELLS = MAX_LAYER_TEXELS / TILE_SIZE;

// The cells in view, as blocks of consecutive rows whose spans in view are the same (every
// row, in a rectangular level). Rows shorter than the view end where they end.
void find_blocks_in_view(std::span<const TileRow> tiles, std::vector<CellRect>& blocks) {
    const Rectangle view = visible_world_rect();
    const CellSpan rows = cells_overlapping(view.y, view.y + view.height, tiles.size());
    blocks.clear();
    for (size_t r = rows.begin; r < rows.end; r++) {
        const CellSpan cols = cells_overlapping(view.x, view.x + view.width, tiles[r].size());
        if (cols.begin >= cols.end) continue;
        if (!blocks.empty() && blocks.back().row_end == r &&
            blocks.back().col_begin == cols.begin && blocks.back().col_end == cols.end) {
            blocks.back().row_end = r + 1;
        } else {
            blocks.push_back({r, r + 1, cols.begin, cols.end});
        }
    }
}

void draw_one_by_one(std::span<const TileRow> tiles, const std::vector<CellRect>& blocks,
                     const Texture2D& tile_atlas) {
    for (const CellRect& block : blocks) {
        for (size_t r = block.row_begin; r < block.row_end; r++) {
            for (size_t c = block.col_begin; c < block.col_end; c++) {
                DrawTextureRec(tile_atlas, tile_atlas_source(tiles[r][c]),
                               {float(c * TILE_SIZE), float(r * TILE_SIZE)}, WHITE);
            }
        }
    }
}

// Makes the texture at least `cols` x `rows` slots and reading from `tile_atlas`; a new
// texture or a new atlas forgets what was held.
void fit_layer(TileLayer& layer, size_t cols, size_t rows, const Texture2D& tile_atlas) {
    if (layer.atlas_id != tile_atlas.id) {
        if (layer.atlas_picture.data) UnloadImage(layer.atlas_picture);
        layer.atlas_picture = {};
        if (tile_atlas.id != 0) {
            layer.atlas_picture = LoadImageFromTexture(tile_atlas);
            ImageFormat(&layer.atlas_picture, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        }
        layer.atlas_id = tile_atlas.id;
        std::fill(layer.held.begin(), layer.held.end(), HeldTile{});
    }
    if (layer.slots.id != 0 && cols <= layer.cols && rows <= layer.rows) return;
    if (layer.slots.id != 0) UnloadTexture(layer.slots);
    layer.cols = std::max(cols, layer.cols);
    layer.rows = std::max(rows, layer.rows);
    Image blank = GenImageColor(int(layer.cols * TILE_SIZE), int(layer.rows * TILE_SIZE), BLANK);
    layer.slots = LoadTextureFromImage(blank);
    UnloadImage(blank);
    SetTextureWrap(layer.slots, TEXTURE_WRAP_CLAMP);
    layer.held.assign(layer.cols * layer.rows, HeldTile{});
}

// Copies the picture of every cell in view that its slot does not already show.
void bring_in(TileLayer& layer, std::span<const TileRow> tiles,
              const std::vector<CellRect>& blocks) {
    std::array<unsigned char, TILE_SIZE * TILE_SIZE * 4> picture;
    const auto* atlas = static_cast<const unsigned char*>(layer.atlas_picture.data);
    bool flushed = false;
    for (const CellRect& block : blocks) {
        for (size_t r = block.row_begin; r < block.row_end; r++) {
            for (size_t c = block.col_begin; c < block.col_end; c++) {
                const size_t slot_row = r % layer.rows, slot_col = c % layer.cols;
                HeldTile& held = layer.held[slot_row * layer.cols + slot_col];
                const TileKind kind = tiles[r][c];
                if (held.row == r && held.col == c && held.kind == kind) continue;
                if (!flushed) {
                    rlDrawRenderBatchActive();  // quads already queued keep what they showed
                    flushed = true;
                }
                const Rectangle source = tile_atlas_source(kind);
                for (int y = 0; y < TILE_SIZE; y++) {
                    const size_t from =
                        (size_t(source.y) + size_t(y)) * size_t(layer.atlas_picture.width) +
                        size_t(source.x);
                    std::memcpy(&picture[size_t(y) * TILE_SIZE * 4], atlas + from * 4,
                                TILE_SIZE * 4);
                }
                UpdateTextureRec(layer.slots,
                                 {float(slot_col * TILE_SIZE), float(slot_row * TILE_SIZE),
                                  TILE_SIZE, TILE_SIZE},
                                 picture.data());
                held = {r, c, kind};
            }
        }
    }
}

// Cells [begin, end) of a line split where the slots wrap round: at most two pieces, since
// a line in view is never longer than the slots. The second is empty if there is no wrap.
std::array<CellSpan, 2> unwrapped(size_t begin, size_t end, size_t slots) {
    const size_t wrap = std::min(end, (begin / slots + 1) * slots);
    return {CellSpan{begin, wrap}, CellSpan{wrap, end}};
}

void draw_block(const TileLayer& layer, const CellRect& block) {
    for (const CellSpan rows : unwrapped(block.row_begin, block.row_end, layer.rows)) {
        for (const CellSpan cols : unwrapped(block.col_begin, block.col_end, layer.cols)) {
            if (rows.begin == rows.end || cols.begin == cols.end) continue;
            const float width = float((cols.end - cols.begin) * TILE_SIZE);
            const float height = float((rows.end - rows.begin) * TILE_SIZE);
            const Rectangle source = {float(cols.begin % layer.cols * TILE_SIZE),
                                      float(rows.begin % layer.rows * TILE_SIZE), width, height};
            const Rectangle world = {float(cols.begin * TILE_SIZE), float(rows.begin * TILE_SIZE),
                                     width, height};
            DrawTexturePro(layer.slots, source, world, {0, 0}, 0, WHITE);
        }
    }
}

}  // namespace

void draw_tile_layer(TileLayer& layer, std::span<const TileRow> tiles,
                     const Texture2D& tile_atlas) {
    std::vector<CellRect>& blocks = layer.in_view;
    find_blocks_in_view(tiles, blocks);
    if (blocks.empty()) return;
    size_t cols = 0;
    for (const CellRect& block : blocks)
        cols = std::max(cols, block.col_end - block.col_begin);
    const size_t rows = blocks.back().row_end - blocks.front().row_begin;
    begin_opaque_tiles();
    const bool fits = cols <= MAX_LAYER_CELLS && rows <= MAX_LAYER_CELLS;
    if (fits) fit_layer(layer, cols, rows, tile_atlas);
    // An atlas that cannot be read back (not loaded yet) has no pictures to copy.
    if (!fits || layer.atlas_picture.data == nullptr) {
        draw_one_by_one(tiles, blocks, tile_atlas);
    } else {
        bring_in(layer, tiles, blocks);
        for (const CellRect& block : blocks)
            draw_block(layer, block);
    }
    end_opaque_tiles();
}

void unload_tile_layer(TileLayer& layer) {
    if (layer.slots.id != 0) UnloadTexture(layer.slots);
    if (layer.atlas_picture.data) UnloadImage(layer.atlas_picture);
    layer = {};
}
