#pragma once
// Where the boxes over the editor go: the readout (F1), the brush palette and lint's notes
// of the author's view, F6's proof, the properties panel (F2) and the key sheet (F3). One
// layout serves the drawing and the mouse, so a box is clicked where it is drawn. In a
// window from 640 x 480 up no two boxes cover one another, whichever are shown:
//
//   the readout and the palette under it in a column at the top-left corner, Ctrl+U's publish
//   box under them; lint's notes
//   at the bottom-left, under that column; the properties panel along the right edge with
//   the proof's box under it (the proof alone keeps the bottom-right corner); the key sheet
//   in what lies between, or in the right column between the panel and the proof when the
//   window is too narrow for it there.

#include <cstddef>
#include <optional>

#include "editor/ops/window_box.h"
#include "level/level.h"
#include "sim/vec2.h"

struct EditorState;

struct AuthorViewBoxes {
    bool readout = false;
    bool palette = false;
    bool lint = false;
    bool proof = false;
    bool panel = false;
    bool key_sheet = false;
    bool publish = false;
};

// Each box's place in the window; a box not shown is empty.
struct AuthorViewLayout {
    WindowBox readout;
    WindowBox palette;
    WindowBox lint;
    WindowBox proof;
    WindowBox panel;
    WindowBox key_sheet;
    WindowBox publish;
};

// From the window's edges, and between boxes.
constexpr float VIEW_BOX_MARGIN = 8;
constexpr float READOUT_WIDTH = 260;
constexpr float READOUT_HEIGHT = 156;
// The palette: every brush in rows of PALETTE_COLUMNS, then a line for the name of the brush
// under the mouse (or of the brush held).
constexpr int PALETTE_COLUMNS = 8;
constexpr float PALETTE_PADDING = 6;
constexpr float PALETTE_NAME_HEIGHT = 22;
// lint's notes get room for five lines at most; the panel is never shorter than its title,
// one row and the line's preview; the key sheet goes to the right column when less than
// this is left for it between the columns.
constexpr float LINT_NOTES_HEIGHT = 116;
constexpr float LINT_NOTES_WIDEST = 560;
constexpr float PROOF_BOX_WIDTH = 420;
constexpr float PROOF_BOX_HEIGHT = 112;
constexpr float PANEL_WIDEST = 460;    // at 864 x 864; larger windows scale it up
constexpr float PANEL_SHORTEST = 242;  // its padding, title, a row, the preview under them
constexpr float KEY_SHEET_NARROWEST = 320;
// Ctrl+U's box: two lines, the title or the field typed and the upload's status.
constexpr float PUBLISH_BOX_HEIGHT = 52;

// The panel's scale: 1 up to 864 x 864, then with the window's smaller side.
float panel_scale(Vec2 window);

AuthorViewLayout layout_author_view(Vec2 window, const AuthorViewBoxes& shown);

// The boxes the editor shows as it stands: the readout and the palette with the author's
// view, lint's notes with it while lint has something to say, the key sheet on a page, the
// panel while open, the proof's box while a proof is shown. Whether lint and the proof have
// something to show is known to the window code, which keeps it in the state each frame.
AuthorViewBoxes shown_boxes(const EditorState& state);
AuthorViewLayout author_view_layout(const EditorState& state, Vec2 window);

// The palette's cell of brush `index` (in TileKind order), and the brush under `mouse`.
WindowBox palette_cell(const WindowBox& palette, size_t index);
std::optional<TileKind> palette_brush_at(const WindowBox& palette, Vec2 mouse);

// Whether `mouse` is on any box shown but the panel (which handles its own clicks): on the
// readout, the palette or the key sheet, or on what lint's notes and the proof's words
// took of their boxes in this frame.
bool over_view_box(const EditorState& state, const AuthorViewLayout& layout, Vec2 mouse);
