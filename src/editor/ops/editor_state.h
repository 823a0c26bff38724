#pragma once
// The editor's state: the level being edited, the view and the brush.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/grid_ops.h"
#include "editor/ops/piece.h"
#include "editor/ops/properties_panel.h"
#include "editor/ops/selection.h"
#include "editor/ops/window_box.h"
#include "level/level.h"
#include "sim/vec2.h"

// The window point at which the view's target is shown, whatever the window's size.
constexpr float EDITOR_VIEW_CENTER = 432;

// The editor's view: world point `target` at window point (432, 432), scaled by `zoom`.
// No rotation, and the zoom has no bounds.
struct EditorCamera {
    Vec2 target;
    float zoom = 1;
};

// The author's last win of the level played from its start with F5: the keys held in each of
// its frames, from the first to the one it was won in, and the history's version it won.
struct OwnWin {
    uint64_t level_version = 0;
    std::vector<uint16_t> held;  // Key bits
};

struct EditorState {
    std::string path;
    // The editor changes only tiles, start, finish, carrots and enemies; every other field
    // is saved exactly as it was read. The grid is kept rectangular with at least one cell.
    Level level;
    EditorCamera camera;
    TileKind brush = TileKind::grass;
    EditHistory history;  // kept across saves
    // The history's version of the level last saved or read from the file; none while the
    // level is in no file.
    std::optional<uint64_t> saved_version;
    bool author_view = false;    // F1: the cursor cell, the brush and the grid's size shown
    int change_mark_frames = 0;  // frames left to mark the cells of the last undo or redo
    Selection selection;
    // The last piece copied or cut, pasted when the system clipboard has no text to offer.
    std::optional<Piece> copied;
    PropertiesPanel panel;   // F2: the level's other fields
    int key_sheet_page = 0;  // F3: the key sheet's page shown, from 1; 0 while hidden
    // Kept by the window code before each frame is drawn, for the boxes' layout and the
    // frame's update. How many pages the window holds the key sheet on, counted for a box
    // of `key_sheet_counted_for` (width, height).
    int key_sheet_pages = 1;
    Vec2 key_sheet_counted_for = {};
    // Whether lint's notes have something to say, and whether F6's proof and Ctrl+U's
    // publishing show their boxes.
    bool lint_notes_shown = false;
    bool proof_box_shown = false;
    bool publish_box_shown = false;
    // Where lint's notes and the proof's words are drawn in this frame, inside their boxes
    // (empty when nothing is): the left button there is theirs.
    WindowBox lint_notes_drawn;
    WindowBox proof_words_drawn;
    // What the last save said ("saved", or the error's name), shown in the author's view
    // for this many more frames.
    std::string save_note;
    int save_note_frames = 0;
    std::optional<OwnWin> own_win;  // sent with a publish while the level is as it was won
};

// How long the readout shows what a save said: three seconds.
constexpr int SAVE_NOTE_FRAMES = 180;

// How long the cells an undo or redo changed stay marked.
constexpr int CHANGE_MARK_FRAMES = 30;

// Whether the level differs from the one in its file.
inline bool has_unsaved_changes(const EditorState& state) {
    return state.saved_version != current_version(state.history);
}
// After a successful save: the file holds the level as it stands.
inline void mark_saved(EditorState& state) {
    state.saved_version = current_version(state.history);
}

// A new level for a file that does not exist yet: 12 x 12 "air", start at (0, 0) facing
// right, played as the nibly, nothing else.
EditorState new_editor_state(std::string path);

// The editor on a level read from a file. A grid that is not rectangular is made so: every
// row is padded with "air" to the length of the longest row, and a grid without rows or
// columns becomes a single "air" cell. Nothing else of the level changes.
EditorState editor_state_for(std::string path, Level level);

inline size_t grid_height(const EditorState& state) {
    return grid_height(state.level);
}
inline size_t grid_width(const EditorState& state) {
    return grid_width(state.level);
}
