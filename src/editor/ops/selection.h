#pragma once
// The selection: a rectangle of cells marked by dragging with Ctrl and the left button, and
// the edits made on an area of cells (clear, fill, flood fill, paste). Each edit is one step
// of the history, and an edit that changes nothing records nothing.

#include <cstdint>
#include <optional>

#include "editor/ops/edit_steps.h"
#include "editor/ops/piece.h"
#include "level/level.h"

struct EditorState;

// What the held left button does, decided in the frame it goes down: with Ctrl held it marks
// the selection, otherwise it paints (and paints nothing in a frame with Ctrl held). Escape
// during a selection drag spends the drag: the button does nothing more until it comes up.
enum class ButtonDrag : uint8_t { none, paint, select, spent };

struct Selection {
    bool active = false;  // some cells are selected
    GridPos anchor;       // the cell where the drag began
    GridPos corner;       // the cell the drag reached, the opposite corner
    ButtonDrag drag = ButtonDrag::none;
};

// The selected cells that lie in the grid as it now is (a row or column operation or an
// undo can shrink the grid under the selection); none when no selected cell is left.
std::optional<CellRect> selected_cells(const EditorState& state);

// Selects `cells`, which must lie in the grid.
void select_cells(Selection& selection, const CellRect& cells);

// Delete, and the second half of a cut: the tiles become "air" and the finish cells, carrots
// and enemies on the cells go (the start stays).
void clear_cells_recorded(EditorState& state, const CellRect& cells);

// Ctrl+F with a selection: every tile of `cells` becomes the brush; nothing else changes.
void fill_cells_recorded(EditorState& state, const CellRect& cells);

// Ctrl+F without one: the cells joined to `cell` through sides by cells of its kind take the
// brush (see flood_fill.h).
void flood_fill_recorded(EditorState& state, GridPos cell);

// Ctrl+V: the piece with its top-left cell at `at`. The cells the piece covers take its
// tiles, lose the finish cells, carrots and enemies they held and get the piece's, appended
// in the piece's order; what would fall past the grid's right or bottom edge is dropped. The
// pasted cells become the selection.
void paste_recorded(EditorState& state, const Piece& piece, GridPos at);
