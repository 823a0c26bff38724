#pragma once
// The level's properties panel (F2): the fields the grid does not show (the character, the
// start's facing, the countdown, the last-level flag, the timed spawns and the two
// dialogues) as a list of rows over the editor. Headless: the frame's input in, the level
// changed through recorded steps, each change one step of the undo history.
//
// While the panel is open it has the keyboard: Up and Down choose a row; Left and Right
// change its value (the character, the facing and the flag flip, the countdown and a timed
// spawn's kind step); digits type the countdown or a timed spawn's second, and Backspace
// takes back the last digit; Delete removes the timed spawn or the countdown. A line's text
// has a caret: Left and Right move it by a character, Home and End to either end, typing
// inserts there, Backspace deletes the character before it and Delete the one after it;
// Ctrl+Left makes the player the line's speaker and Ctrl+Right the cell under the mouse;
// Ctrl+Delete removes the line; Ctrl+Up and Ctrl+Down move it within its dialogue. Enter on
// an "add" row adds a timed spawn at the cursor cell or an empty line, and saves on any
// other row.
// The mouse: a click on a row chooses it and flips or adds where that row does, a click on a
// chosen row steps its value as Right does, a click on a row's "x" removes it, and a click
// on the level outside the panel puts the chosen line's speaker or timed spawn on that cell.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "level/level.h"

struct EditorState;
struct EditorInput;

struct PropertiesPanel {
    bool open = false;
    size_t focus = 0;        // the chosen row
    size_t first_shown = 0;  // the top row of the list, which scrolls to keep `focus` in view
    bool button_was_down = false;
    // The cell under the mouse the last time it was over the level and not the panel: where
    // "add" puts a timed spawn when the mouse is on the panel.
    std::optional<GridPos> level_cell;
    // The history's version after the last character typed into the chosen row; typing on
    // from there grows that step instead of adding one.
    std::optional<uint64_t> typing_version;
    // Where typing goes in the chosen line's text, in bytes (text_caret.h); past the end
    // means at the end, where choosing a line puts it.
    size_t caret = SIZE_MAX;
};

// F2: opens or closes the panel.
void toggle_properties_panel(EditorState& state);

struct PanelFrameResult {
    bool took_enter = false;  // Enter added a row, so it does not save
};
// One frame of the open panel: keys, typed characters and the left button. Fails only by
// running out of memory (std::bad_alloc), like every edit.
PanelFrameResult update_properties_panel(EditorState& state, const EditorInput& input);

// The chosen line's caret on its text as it now stands.
size_t line_caret(const PropertiesPanel& panel, const std::string& text);

// The text without its last character: a whole UTF-8 sequence, or a single byte of a text
// that is not UTF-8 there.
std::string without_last_character(const std::string& text);
// `text` with code point `c` appended in UTF-8.
std::string with_character(std::string text, char32_t c);
