#pragma once
// The editor's key bindings.

#include <array>

#include "editor/ops/editor_input.h"
#include "level/level.h"
#include "sim/enemy_kinds.h"

struct BrushKey {
    EditorKey key;
    TileKind brush;
};

// Without shift: one key per tile kind, in the order they are tested, so when several are
// pressed in one frame the last of them wins.
constexpr auto BRUSH_KEYS = std::to_array<BrushKey>({
    {EditorKey::grave, TileKind::air},
    {EditorKey::one, TileKind::grass},
    {EditorKey::two, TileKind::grass_bottom_left},
    {EditorKey::three, TileKind::grass_bottom_right},
    {EditorKey::four, TileKind::grass_top_left},
    {EditorKey::five, TileKind::grass_top_right},
    {EditorKey::six, TileKind::grass_thorn_top},
    {EditorKey::seven, TileKind::dirt},
    {EditorKey::eight, TileKind::dirt_bottom_left},
    {EditorKey::nine, TileKind::dirt_bottom_right},
    {EditorKey::zero, TileKind::dirt_top_left},
    {EditorKey::q, TileKind::dirt_top_right},
    {EditorKey::w, TileKind::tree},
    {EditorKey::e, TileKind::tree_bottom_left},
    {EditorKey::r, TileKind::tree_bottom_right},
    {EditorKey::t, TileKind::tree_top_left},
    {EditorKey::y, TileKind::tree_top_right},
    {EditorKey::u, TileKind::rock},
    {EditorKey::i, TileKind::rock_bottom_left},
    {EditorKey::o, TileKind::rock_bottom_right},
    {EditorKey::p, TileKind::rock_top_left},
    {EditorKey::a, TileKind::rock_top_right},
    {EditorKey::s, TileKind::rock_spike_top},
    {EditorKey::d, TileKind::wood},
    {EditorKey::f, TileKind::wood_bottom_left},
    {EditorKey::g, TileKind::wood_bottom_right},
    {EditorKey::h, TileKind::wood_top_left},
    {EditorKey::j, TileKind::wood_top_right},
    {EditorKey::k, TileKind::nibly_1_left},
    {EditorKey::l, TileKind::nibly_1_right},
    {EditorKey::z, TileKind::nibly_2_left},
    {EditorKey::x, TileKind::nibly_2_right},
    {EditorKey::c, TileKind::nibly_3_left},
    {EditorKey::v, TileKind::nibly_3_right},
    {EditorKey::b, TileKind::usagi},
    {EditorKey::n, TileKind::enemy},
});
static_assert(
    [] {
        std::array<int, TILE_KIND_COUNT> keys{};
        for (const BrushKey& binding : BRUSH_KEYS)
            keys[size_t(binding.brush)] += 1;
        for (int count : keys)
            if (count != 1) return false;
        return true;
    }(),
    "one key for each tile kind");

struct EnemyKey {
    EditorKey key;
    EnemyKind kind;
};

// With shift: a key for each enemy kind the editor places (EnemyKindTraits::placeable).
constexpr auto ENEMY_KEYS = std::to_array<EnemyKey>({
    {EditorKey::grave, EnemyKind::crawler},
    {EditorKey::one, EnemyKind::armored_crawler},
    {EditorKey::two, EnemyKind::jumper},
    {EditorKey::three, EnemyKind::flyer},
    {EditorKey::four, EnemyKind::armored_flyer},
    {EditorKey::five, EnemyKind::turret},
});
static_assert(
    [] {
        for (const EnemyKindTraits& traits : ENEMY_KINDS) {
            int keys = 0;
            for (const EnemyKey& binding : ENEMY_KEYS)
                keys += binding.kind == traits.kind;
            if (keys != (traits.placeable ? 1 : 0)) return false;
        }
        return true;
    }(),
    "one key for each placeable enemy kind, none for the others");

// The arrows held scroll the view; with Shift, pressed, they reshape the grid at the cursor.
constexpr EditorKey SCROLL_UP_KEY = EditorKey::up;
constexpr EditorKey SCROLL_LEFT_KEY = EditorKey::left;
constexpr EditorKey SCROLL_DOWN_KEY = EditorKey::down;
constexpr EditorKey SCROLL_RIGHT_KEY = EditorKey::right;
constexpr EditorKey DUPLICATE_COLUMN_KEY = EditorKey::right;
constexpr EditorKey DELETE_COLUMN_KEY = EditorKey::left;
constexpr EditorKey DUPLICATE_ROW_KEY = EditorKey::down;
constexpr EditorKey DELETE_ROW_KEY = EditorKey::up;

// With Shift, at the cursor: the start moves there, a finish cell or a carrot is added.
constexpr EditorKey MOVE_START_KEY = EditorKey::b;
constexpr EditorKey ADD_FINISH_KEY = EditorKey::z;
constexpr EditorKey ADD_CARROT_KEY = EditorKey::c;

// Halves and doubles the zoom.
constexpr EditorKey ZOOM_OUT_KEY = EditorKey::minus;
constexpr EditorKey ZOOM_IN_KEY = EditorKey::equal;
// Removes the carrots, enemies and finish cells on the cell under the mouse.
constexpr EditorKey REMOVE_ENTRIES_KEY = EditorKey::backspace;
// Saves the level to its file.
constexpr EditorKey SAVE_KEY = EditorKey::enter;
// Leaves the editor and plays what was saved.
constexpr EditorKey LEAVE_KEY = EditorKey::tab;

// With Ctrl: undo, and redo (also Ctrl+Shift with the undo key).
constexpr EditorKey UNDO_KEY = EditorKey::z;
constexpr EditorKey REDO_KEY = EditorKey::y;

// Shows and hides the author's view: the cell under the mouse, what is held, the grid's size.
constexpr EditorKey AUTHOR_VIEW_KEY = EditorKey::f1;

// The selection: with Ctrl, copy, cut, paste and fill (the flood fill without a selection);
// Delete clears the selected cells and Escape drops the selection.
constexpr EditorKey COPY_KEY = EditorKey::c;
constexpr EditorKey CUT_KEY = EditorKey::x;
constexpr EditorKey PASTE_KEY = EditorKey::v;
constexpr EditorKey FILL_KEY = EditorKey::f;
constexpr EditorKey CLEAR_KEY = EditorKey::delete_key;
constexpr EditorKey DROP_SELECTION_KEY = EditorKey::escape;

// Ctrl+V: the one frame in which the window code reads the system clipboard.
inline bool pastes_clipboard(const EditorInput& in) {
    return control_held(in) && is_pressed(in, PASTE_KEY);
}
// Opens and closes the level's properties panel, which has the keyboard while it is open.
constexpr EditorKey PROPERTIES_PANEL_KEY = EditorKey::f2;
// Plays the level as it stands without saving it; with shift, from the cursor cell.
constexpr EditorKey PLAY_HERE_KEY = EditorKey::f5;
// Proves the level as it stands: the solver searches for a win and draws its route; pressed
// again, cancels the search or hides what it found.
constexpr EditorKey PROOF_KEY = EditorKey::f6;
// Shows the key sheet, part of the author's view, and turns its pages, then hides it.
constexpr EditorKey KEY_SHEET_KEY = EditorKey::f3;
// With Ctrl: publishes the level as it stands to the community service the game was started
// with (a free chord: Ctrl makes the letters commands only).
constexpr EditorKey PUBLISH_KEY = EditorKey::u;
// In the publishing questions' field (which edits as a line's text does): Enter answers and
// goes on, Escape gives up.
constexpr EditorKey PUBLISH_ANSWER_KEY = EditorKey::enter;
constexpr EditorKey PUBLISH_CANCEL_KEY = EditorKey::escape;

// In a line's text on the properties panel: the caret moves by a character and to either
// end, and a character is erased before or after it.
constexpr EditorKey CARET_LEFT_KEY = EditorKey::left;
constexpr EditorKey CARET_RIGHT_KEY = EditorKey::right;
constexpr EditorKey CARET_HOME_KEY = EditorKey::home;
constexpr EditorKey CARET_END_KEY = EditorKey::end;
constexpr EditorKey ERASE_BEFORE_KEY = EditorKey::backspace;
constexpr EditorKey ERASE_AFTER_KEY = EditorKey::delete_key;
// On the properties panel: the row above and below (with Ctrl, the chosen line moves
// there); the value stepped back and on (with Ctrl, a line's speaker: the player, the cell
// under the mouse); the row removed (with Ctrl, a line); Enter adds on an "add" row.
constexpr EditorKey PANEL_UP_KEY = EditorKey::up;
constexpr EditorKey PANEL_DOWN_KEY = EditorKey::down;
constexpr EditorKey PANEL_BACK_KEY = EditorKey::left;
constexpr EditorKey PANEL_ON_KEY = EditorKey::right;
constexpr EditorKey PANEL_REMOVE_KEY = EditorKey::delete_key;
constexpr EditorKey PANEL_ADD_KEY = EditorKey::enter;
