/*
 * Builds the rows of the key sheet and works out where they go on its pages, without drawing
 * anything. Fixed commands come from a constexpr table, while enemy and brush rows are made from
 * their bindings, so a changed binding shows up in the sheet by itself. Layout measures the texts
 * once at a reference size, then tries text sizes by scaling those widths. The resulting layout is
 * what place_key_sheet_row needs to turn a row's index into a page and a position.
 */
#include "editor/screen/key_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/ops/editor_keys.h"
#include "editor/screen/editor_key_table.h"
#include "level/keywords.h"

namespace {

// A row of the properties panel's keys starts with the panel's key.
enum class Section : uint8_t { editor, properties_panel };
constexpr size_t ROW_CHORDS_MAX = 4;

// A row is described either by its chords or by other_input; when other_input is set, the chords
// are not read for the text.
struct KeySheetEntry {
    const char* action;
    Section section = Section::editor;
    std::array<Chord, ROW_CHORDS_MAX> chords = {};
    size_t chord_count = 0;
    const char* between = ", ";
    // An input the editor does not read as a key (the mouse, the window's own keys), by name.
    const char* other_input = nullptr;
};

constexpr Chord plain(EditorKey key) {
    return {Modifiers::none, key};
}
constexpr Chord shift(EditorKey key) {
    return {Modifiers::shift, key};
}
constexpr Chord ctrl(EditorKey key) {
    return {Modifiers::ctrl, key};
}
constexpr Chord ctrl_shift(EditorKey key) {
    return {Modifiers::ctrl_shift, key};
}

// A row of keys, with ", " or `between` between their names.
template <typename... Chords>
constexpr KeySheetEntry keys(const char* action, Chords... chords) {
    // Stops a row with too many chords at compile time; raise ROW_CHORDS_MAX to allow a longer
    // one.
    static_assert(sizeof...(chords) <= ROW_CHORDS_MAX);
    // Unused places in the array hold default chords, so readers must stop at chord_count.
    return {action, Section::editor, {chords...}, sizeof...(chords)};
}
template <typename... Chords>
constexpr KeySheetEntry keys_apart(const char* between, const char* action, Chords... chords) {
    KeySheetEntry entry = keys(action, chords...);
    entry.between = between;
    return entry;
}
// Built on keys_apart, which builds on keys, so the limit on chords holds here as well.
template <typename... Chords>
constexpr KeySheetEntry panel_keys(const char* between, const char* action, Chords... chords) {
    KeySheetEntry entry = keys_apart(between, action, chords...);
    entry.section = Section::properties_panel;
    return entry;
}
constexpr KeySheetEntry other(const char* input, const char* action) {
    KeySheetEntry entry{action};
    entry.other_input = input;
    return entry;
}

// Every command of the editor but the brush and enemy keys, which follow from their
// bindings: each row names the bindings of editor_keys.h that the editor tests.
constexpr std::array KEY_SHEET{
    other("left button, held", "paint with the brush"),
    other("left button on the palette", "choose that brush (F1)"),
    other("right button", "take the brush from the cell"),
    other("wheel", "zoom by two about the mouse"),
    other("middle button, held", "drag the view"),
    keys_apart(" ", "scroll the view", plain(SCROLL_UP_KEY), plain(SCROLL_LEFT_KEY),
               plain(SCROLL_DOWN_KEY), plain(SCROLL_RIGHT_KEY)),
    keys_apart(" ", "halve, double the zoom", plain(ZOOM_OUT_KEY), plain(ZOOM_IN_KEY)),
    keys("duplicate, delete the column", shift(DUPLICATE_COLUMN_KEY), shift(DELETE_COLUMN_KEY)),
    keys("duplicate, delete the row", shift(DUPLICATE_ROW_KEY), shift(DELETE_ROW_KEY)),
    keys("move the start here", shift(MOVE_START_KEY)),
    keys("add a finish cell", shift(ADD_FINISH_KEY)),
    keys("add a carrot", shift(ADD_CARROT_KEY)),
    keys("remove carrots, enemies, finish", plain(REMOVE_ENTRIES_KEY)),
    keys("save", plain(SAVE_KEY)),
    keys("leave, play what was saved", plain(LEAVE_KEY)),
    keys("undo", ctrl(UNDO_KEY)),
    keys("redo", ctrl(REDO_KEY), ctrl_shift(UNDO_KEY)),
    other("Ctrl + left drag", "select a rectangle"),
    keys("copy, cut the selection", ctrl(COPY_KEY), ctrl(CUT_KEY)),
    keys("paste at the cell", ctrl(PASTE_KEY)),
    keys("clear the selection", plain(CLEAR_KEY)),
    keys("fill the selection, or the area", ctrl(FILL_KEY)),
    keys("drop the selection", plain(DROP_SELECTION_KEY)),
    keys("author's view on, off", plain(AUTHOR_VIEW_KEY)),
    keys("the level's properties", plain(PROPERTIES_PANEL_KEY)),
    panel_keys(" ", "move the caret in a line", plain(CARET_LEFT_KEY), plain(CARET_RIGHT_KEY),
               plain(CARET_HOME_KEY), plain(CARET_END_KEY)),
    panel_keys(", ", "erase before, after the caret", plain(ERASE_BEFORE_KEY),
               plain(ERASE_AFTER_KEY)),
    panel_keys(", ", "speaker: player, cell at mouse", ctrl(PANEL_BACK_KEY), ctrl(PANEL_ON_KEY)),
    panel_keys(", ", "move the line", ctrl(PANEL_UP_KEY), ctrl(PANEL_DOWN_KEY)),
    panel_keys(", ", "remove the line", ctrl(PANEL_REMOVE_KEY)),
    keys("key sheet: next page, close", plain(KEY_SHEET_KEY)),
    keys("play here, unsaved", plain(PLAY_HERE_KEY)),
    keys("play from the cell", shift(PLAY_HERE_KEY)),
    keys("prove: search for a win", plain(PROOF_KEY)),
    keys("publish (with --server)", ctrl(PUBLISH_KEY)),
    other("F11, Alt+Enter", "fullscreen, window"),
};

std::string entry_keys(const KeySheetEntry& entry) {
    if (entry.other_input) return entry.other_input;
    std::string text;
    // The prefix is written once for the whole row, not before each chord, and the panel key's
    // name is looked up so that it follows the binding.
    if (entry.section == Section::properties_panel) {
        text = std::string(key_name(PROPERTIES_PANEL_KEY)) + ": ";
    }
    for (size_t i = 0; i < entry.chord_count; ++i) {
        if (i > 0) text += entry.between;
        text += chord_name(entry.chords[i]);
    }
    return text;
}

// "grass_bottom_left" as "grass bottom left".
std::string spaced(const char* keyword) {
    std::string text = keyword;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

// Ctrl comes before Shift whatever the chord, so ctrl_shift with Z reads "Ctrl+Shift+Z". The left
// keys stand for both sides, as the table gives left and right the same name.
std::string chord_name(Chord chord) {
    std::string name;
    if (chord.modifiers == Modifiers::ctrl || chord.modifiers == Modifiers::ctrl_shift) {
        name = name + key_name(EditorKey::left_control) + "+";
    }
    if (chord.modifiers == Modifiers::shift || chord.modifiers == Modifiers::ctrl_shift) {
        name = name + key_name(EditorKey::left_shift) + "+";
    }
    return name + key_name(chord.key);
}

std::vector<KeySheetRow> key_sheet_rows() {
    std::vector<KeySheetRow> rows;
    for (const KeySheetEntry& entry : KEY_SHEET) {
        // Only the first chord_count chords are copied. Rows for the mouse or the window's own
        // keys get an empty list.
        rows.push_back({entry_keys(entry),
                        entry.action,
                        std::nullopt,
                        {entry.chords.begin(), entry.chords.begin() + entry.chord_count}});
    }
    // The keyword is found by the enemy kind's value, so ENEMY_KEYWORDS has to keep the order of
    // that enum. Tile keywords below depend on the brush's value in the same way.
    for (const EnemyKey& binding : ENEMY_KEYS) {
        const Chord chord = shift(binding.key);
        rows.push_back({chord_name(chord),
                        "add " + spaced(ENEMY_KEYWORDS[size_t(binding.kind)]),
                        std::nullopt,
                        {chord}});
    }
    for (const BrushKey& binding : BRUSH_KEYS) {
        const Chord chord = plain(binding.key);
        // Brush rows are the ones that carry a tile, for which the layout reserves room for a
        // picture.
        rows.push_back({chord_name(chord),
                        spaced(TILE_KEYWORDS[size_t(binding.brush)]),
                        binding.brush,
                        {chord}});
    }
    return rows;
}

namespace {

// The widest keys and the widest action of the rows, at KEY_SHEET_MEASURED_SIZE.
struct SheetWidths {
    float keys = 0;
    float action = 0;
};

// The rows at text size `s`, side by side or with the action under the keys.
KeySheetLayout layout_at(float s, bool stacked, SheetWidths widest, int count, float width,
                         float height) {
    // The widths are taken to grow in proportion to the text size, which saves measuring every row
    // again for each size tried.
    const float scale = s / KEY_SHEET_MEASURED_SIZE;
    KeySheetLayout layout;
    layout.text_size = s;
    layout.line_height = std::round(s * 1.3f);
    layout.row_height = stacked ? 2 * layout.line_height : layout.line_height;
    // Stacked, the action is indented by one text size under its keys; side by side, it starts one
    // text size after the widest keys, so all actions line up.
    layout.action_x = stacked ? s : widest.keys * scale + s;
    layout.action_y = stacked ? layout.line_height : 0;
    layout.column_width = stacked ? std::max(widest.keys * scale, widest.action * scale + s)
                                  : layout.action_x + widest.action * scale;
    layout.column_gap = 2 * s;
    layout.title_height = 2 * layout.line_height;
    const float rows_room = height - 2 * KEY_SHEET_MARGIN - layout.title_height;
    // At least one row and one column even in a tiny window, which also keeps the divisions below
    // from dividing by zero.
    layout.rows_per_column = std::max(1, int(rows_room / layout.row_height));
    const float room = width - 2 * KEY_SHEET_MARGIN;
    // There is one gap fewer than there are columns, so a gap is added to the room first. With
    // room 1000, columns 300 wide and gaps of 40, 1040 / 340 gives 3 columns, which take 980.
    layout.columns =
        std::max(1, int((room + layout.column_gap) / (layout.column_width + layout.column_gap)));
    const int per_page = layout.rows_per_column * layout.columns;
    // Rounds up: 65 rows at 30 to a page make (65 + 29) / 30 = 3 pages. No rows still make one
    // page.
    layout.pages = std::max(1, (count + per_page - 1) / per_page);
    // On a single page the columns are made even.
    if (layout.pages == 1) {
        // Rounded up as well, so 50 rows in 3 columns become 17 to a column. This never exceeds
        // the earlier number, since all the rows already fitted on the page.
        layout.rows_per_column = std::max(1, (count + layout.columns - 1) / layout.columns);
    }
    return layout;
}

}  // namespace

KeySheetLayout layout_key_sheet(const std::vector<KeySheetRow>& rows, float width, float height,
                                const MeasureFn& measure) {
    // A tile's picture is a square of the text's height and half a space.
    SheetWidths widest;
    for (const KeySheetRow& row : rows) {
        widest.keys = std::max(widest.keys, measure(row.keys).x);
        widest.action = std::max(
            widest.action, measure(row.action).x + (row.tile ? 1.5f : 0) * KEY_SHEET_MEASURED_SIZE);
    }
    const int count = int(rows.size());
    const float room = std::max(1.f, width - 2 * KEY_SHEET_MARGIN);
    // Smaller text for a narrow window, down to the smallest; narrower still, the action
    // goes under the keys (and in a window narrower than that, rows are cut at its edge).
    const auto row_width = [&](float s, bool stacked) {
        return layout_at(s, stacked, widest, count, width, height).column_width;
    };
    // Decided at the smallest text, so stacking is used only where no allowed size would fit the
    // two side by side.
    const bool stacked = row_width(KEY_SHEET_SMALLEST_TEXT, false) > room;
    float s =
        std::clamp(std::min(width, height) / 40, KEY_SHEET_SMALLEST_TEXT, KEY_SHEET_LARGEST_TEXT);
    if (row_width(s, stacked) > room) {
        // The column's width is proportional to the text size, so one step is enough: at size 20,
        // a column of 500 in a room of 400 gives size 16.
        s = std::max(KEY_SHEET_SMALLEST_TEXT, s * room / row_width(s, stacked));
    }
    // Slightly smaller text rather than more pages, while it stays comfortable to read.
    KeySheetLayout layout = layout_at(s, stacked, widest, count, width, height);
    // Tries whole sizes strictly below s: from 18.5 it starts at 18, and from 18 at 17.
    for (float smaller = std::ceil(s) - 1; smaller >= KEY_SHEET_COMFORTABLE_TEXT; --smaller) {
        const KeySheetLayout tried = layout_at(smaller, stacked, widest, count, width, height);
        // Strictly fewer pages are required, so sizes that only tie are passed over. With 2 pages
        // at 18 and 17 and 1 page at 16 and 15, size 16 is kept.
        if (tried.pages < layout.pages) layout = tried;  // the largest text for so few pages
    }
    return layout;
}

KeySheetPlace place_key_sheet_row(const KeySheetLayout& layout, size_t row) {
    const size_t per_page = size_t(layout.rows_per_column) * size_t(layout.columns);
    const size_t on_page = row % per_page;
    const size_t column = on_page / size_t(layout.rows_per_column);
    const size_t line = on_page % size_t(layout.rows_per_column);
    return {int(row / per_page),
            KEY_SHEET_MARGIN + float(column) * (layout.column_width + layout.column_gap),
            KEY_SHEET_MARGIN + layout.title_height + float(line) * layout.row_height};
}
