#include "editor/key_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/editor_keys.h"
#include "level/keywords.h"

namespace {

struct KeySheetEntry {
    const char* keys;
    const char* action;
};

// Every command of the editor but the brush and enemy keys, which follow from their
// bindings in editor_keys.h.
constexpr std::array KEY_SHEET{
    KeySheetEntry{"left button, held", "paint with the brush"},
    KeySheetEntry{"left button on the palette", "choose that brush (F1)"},
    KeySheetEntry{"right button", "take the brush from the cell"},
    KeySheetEntry{"wheel", "zoom by two about the mouse"},
    KeySheetEntry{"middle button, held", "drag the view"},
    KeySheetEntry{"Up Left Down Right", "scroll the view"},
    KeySheetEntry{"- =", "halve, double the zoom"},
    KeySheetEntry{"Shift+Right, Shift+Left", "duplicate, delete the column"},
    KeySheetEntry{"Shift+Down, Shift+Up", "duplicate, delete the row"},
    KeySheetEntry{"Shift+B", "move the start here"},
    KeySheetEntry{"Shift+Z", "add a finish cell"},
    KeySheetEntry{"Shift+C", "add a carrot"},
    KeySheetEntry{"Backspace", "remove carrots, enemies, finish"},
    KeySheetEntry{"Enter", "save"},
    KeySheetEntry{"Tab", "leave, play what was saved"},
    KeySheetEntry{"Ctrl+Z", "undo"},
    KeySheetEntry{"Ctrl+Y, Ctrl+Shift+Z", "redo"},
    KeySheetEntry{"Ctrl + left drag", "select a rectangle"},
    KeySheetEntry{"Ctrl+C, Ctrl+X", "copy, cut the selection"},
    KeySheetEntry{"Ctrl+V", "paste at the cell"},
    KeySheetEntry{"Delete", "clear the selection"},
    KeySheetEntry{"Ctrl+F", "fill the selection, or the area"},
    KeySheetEntry{"Escape", "drop the selection"},
    KeySheetEntry{"F1", "author's view on, off"},
    KeySheetEntry{"F2", "the level's properties"},
    KeySheetEntry{"F2: Left Right Home End", "move the caret in a line"},
    KeySheetEntry{"F2: Backspace, Delete", "erase before, after the caret"},
    KeySheetEntry{"F2: Ctrl+Left, Ctrl+Right", "speaker: player, cell at mouse"},
    KeySheetEntry{"F2: Ctrl+Up, Ctrl+Down", "move the line"},
    KeySheetEntry{"F2: Ctrl+Delete", "remove the line"},
    KeySheetEntry{"F3", "key sheet: next page, close"},
    KeySheetEntry{"F5", "play here, unsaved"},
    KeySheetEntry{"Shift+F5", "play from the cell"},
    KeySheetEntry{"F6", "prove: search for a win"},
    KeySheetEntry{"Ctrl+U", "publish (with --server)"},
    KeySheetEntry{"F11, Alt+Enter", "fullscreen, window"},
};

// The printed name of each brush and enemy key, in the order of EditorKey.
constexpr std::array<const char*, 36> LETTER_AND_DIGIT_KEYS{
    "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y", "U",
    "I", "O", "P", "A", "S", "D", "F", "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N",
};
static_assert(size_t(EditorKey::n) + 1 == LETTER_AND_DIGIT_KEYS.size());

// "grass_bottom_left" as "grass bottom left".
std::string spaced(const char* keyword) {
    std::string text = keyword;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

std::vector<KeySheetRow> key_sheet_rows() {
    std::vector<KeySheetRow> rows;
    for (const KeySheetEntry& entry : KEY_SHEET)
        rows.push_back({entry.keys, entry.action, std::nullopt});
    for (const EnemyKey& binding : ENEMY_KEYS) {
        rows.push_back({std::string("Shift+") + LETTER_AND_DIGIT_KEYS[size_t(binding.key)],
                        "add " + spaced(ENEMY_KEYWORDS[size_t(binding.kind)]), std::nullopt});
    }
    for (const BrushKey& binding : BRUSH_KEYS) {
        rows.push_back({LETTER_AND_DIGIT_KEYS[size_t(binding.key)],
                        spaced(TILE_KEYWORDS[size_t(binding.brush)]), binding.brush});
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
    const float scale = s / KEY_SHEET_MEASURED_SIZE;
    KeySheetLayout layout;
    layout.text_size = s;
    layout.line_height = std::round(s * 1.3f);
    layout.row_height = stacked ? 2 * layout.line_height : layout.line_height;
    layout.action_x = stacked ? s : widest.keys * scale + s;
    layout.action_y = stacked ? layout.line_height : 0;
    layout.column_width = stacked ? std::max(widest.keys * scale, widest.action * scale + s)
                                  : layout.action_x + widest.action * scale;
    layout.column_gap = 2 * s;
    layout.title_height = 2 * layout.line_height;
    const float rows_room = height - 2 * KEY_SHEET_MARGIN - layout.title_height;
    layout.rows_per_column = std::max(1, int(rows_room / layout.row_height));
    const float room = width - 2 * KEY_SHEET_MARGIN;
    layout.columns =
        std::max(1, int((room + layout.column_gap) / (layout.column_width + layout.column_gap)));
    const int per_page = layout.rows_per_column * layout.columns;
    layout.pages = std::max(1, (count + per_page - 1) / per_page);
    // On a single page the columns are made even.
    if (layout.pages == 1) {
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
    const bool stacked = row_width(KEY_SHEET_SMALLEST_TEXT, false) > room;
    float s =
        std::clamp(std::min(width, height) / 40, KEY_SHEET_SMALLEST_TEXT, KEY_SHEET_LARGEST_TEXT);
    if (row_width(s, stacked) > room) {
        s = std::max(KEY_SHEET_SMALLEST_TEXT, s * room / row_width(s, stacked));
    }
    // Slightly smaller text rather than more pages, while it stays comfortable to read.
    KeySheetLayout layout = layout_at(s, stacked, widest, count, width, height);
    for (float smaller = std::ceil(s) - 1; smaller >= KEY_SHEET_COMFORTABLE_TEXT; --smaller) {
        const KeySheetLayout tried = layout_at(smaller, stacked, widest, count, width, height);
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
