#pragma once
// The key sheet (F3): every key of the editor in one list, laid out to be read at any
// window size. The text scales with the window between a smallest and a largest size; a
// window too narrow for a row's keys and action side by side gets the action under the
// keys; the rows flow into as many columns as fit side by side and onto further pages when
// the window is too small for all of them, and F3 turns the pages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/ops/editor_input.h"
#include "level/level.h"
#include "render/word_wrap.h"

// Which keys are held with a command's key.
enum class Modifiers : uint8_t { none, shift, ctrl, ctrl_shift };

// A key as the editor tests it, with what is held with it.
struct Chord {
    Modifiers modifiers = Modifiers::none;
    EditorKey key = EditorKey::grave;
};

// "Ctrl+Shift+Z", from the names of the keys.
std::string chord_name(Chord chord);

struct KeySheetRow {
    std::string keys;  // the chords' names, or the name of an input that is not a key
    std::string action;
    std::optional<TileKind> tile;    // a brush row shows the tile's picture before its name
    std::vector<Chord> chords = {};  // the bindings the row names, in its order
};

// The commands' table, then the enemies Shift places and the brushes, from their bindings.
std::vector<KeySheetRow> key_sheet_rows();

constexpr float KEY_SHEET_MARGIN = 16;
constexpr float KEY_SHEET_SMALLEST_TEXT = 10;
constexpr float KEY_SHEET_LARGEST_TEXT = 22;
// Text is made smaller down to this size to save a page.
constexpr float KEY_SHEET_COMFORTABLE_TEXT = 14;
// Text is measured at this size and scaled: the font's spacing is a tenth of the size.
constexpr float KEY_SHEET_MEASURED_SIZE = 20;

struct KeySheetLayout {
    float text_size = 0;
    float line_height = 0;
    float row_height = 0;  // one line, or two when the action is under the keys
    float action_x = 0;    // where a row's action starts, from the row's corner
    float action_y = 0;
    float column_width = 0;  // the widest row
    float column_gap = 0;
    float title_height = 0;  // above the rows
    int rows_per_column = 1;
    int columns = 1;
    int pages = 1;
};

// `measure` gives a text's size at KEY_SHEET_MEASURED_SIZE.
KeySheetLayout layout_key_sheet(const std::vector<KeySheetRow>& rows, float width, float height,
                                const MeasureFn& measure);

struct KeySheetPlace {
    int page = 0;  // counted from 0
    float x = 0;   // the row's top-left corner in the window
    float y = 0;
};
KeySheetPlace place_key_sheet_row(const KeySheetLayout& layout, size_t row);
