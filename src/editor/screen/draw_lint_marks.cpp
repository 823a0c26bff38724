#include "editor/screen/draw_lint_marks.h"

#include <algorithm>

#include "editor/screen/draw_editor.h"
#include "render/word_wrap.h"

namespace {

constexpr float TEXT_SIZE = 18;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_GAP = 2;
constexpr float PADDING = 8;
constexpr float BADGE_SIZE = 12;
constexpr float OUTLINE_WIDTH = 2;

std::string cell_name(GridPos cell) {
    return "row " + std::to_string(cell.row) + ", col " + std::to_string(cell.col);
}

// A warning triangle with a dark bar, in the cell's top-left corner.
void draw_badge(const Rectangle& r) {
    const float x = r.x, y = r.y, w = BADGE_SIZE;
    DrawTriangle({x + w / 2, y}, {x, y + w}, {x + w, y + w}, LINT_MARK_COLOUR);
    DrawRectangleRec({x + w / 2 - 1, y + w * 0.35f, 2, w * 0.45f}, BLACK);
}

bool by_col(GridPos a, GridPos b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}

// Calls `run(first, count)` for each run of cells next to each other along a row
// (`along_row`) or down a column, in `cells` sorted that way.
template <typename Run>
void for_each_run(const std::vector<GridPos>& cells, bool along_row, Run run) {
    const auto line = [&](GridPos cell) { return along_row ? cell.row : cell.col; };
    const auto place = [&](GridPos cell) { return along_row ? cell.col : cell.row; };
    for (size_t begin = 0; begin < cells.size();) {
        size_t end = begin + 1;
        while (end < cells.size() && line(cells[end]) == line(cells[begin]) &&
               place(cells[end]) == place(cells[end - 1]) + 1)
            ++end;
        run(cells[begin], end - begin);
        begin = end;
    }
}

// The outlines of cells drawn at their own size, as long strips: the tops and bottoms of
// the cells side by side in a row, the left and right sides of the cells one above another
// in a column. `cells` come in row order, each once; they are left in column order. The
// strips cover the pixels the cells' own outlines cover (the side strips also cross the
// corners, which the tops and bottoms cover anyway), so a block of warnings costs two
// strips a row and two a column instead of four quads a cell.
void draw_outlines_in_strips(const EditorCamera& camera, std::vector<GridPos>& cells) {
    static_assert(LINT_MARK_COLOUR.a == 255, "strips cross at the corners: only opaque is alike");
    constexpr float W = OUTLINE_WIDTH;
    for_each_run(cells, true, [&](GridPos first, size_t count) {
        const Rectangle r = cells_in_window(camera, first.row, first.col, 1, count);
        DrawRectangleRec({r.x, r.y, r.width, W}, LINT_MARK_COLOUR);
        DrawRectangleRec({r.x, r.y + r.height - W, r.width, W}, LINT_MARK_COLOUR);
    });
    std::sort(cells.begin(), cells.end(), by_col);
    for_each_run(cells, false, [&](GridPos first, size_t count) {
        const Rectangle r = cells_in_window(camera, first.row, first.col, count, 1);
        DrawRectangleRec({r.x, r.y, W, r.height}, LINT_MARK_COLOUR);
        DrawRectangleRec({r.x + r.width - W, r.y, W, r.height}, LINT_MARK_COLOUR);
    });
}

}  // namespace

void draw_lint_marker(const Rectangle& r) {
    DrawRectangleLinesEx(r, OUTLINE_WIDTH, LINT_MARK_COLOUR);
    draw_badge(r);
}

void draw_lint_markers(const EditorState& state, const LintReport& report, float width,
                       float height) {
    const LintReport* current = current_lint(report, state);
    if (!current) return;
    std::vector<GridPos> cells;  // the marked cells in the window, in the report's order
    for (const LintWarning& warning : current->warnings) {
        if (!warning.cell) continue;
        const Rectangle r = cell_mark(state.camera, *warning.cell);
        if (r.x + r.width < 0 || r.y + r.height < 0 || r.x > width || r.y > height) continue;
        cells.push_back(*warning.cell);
    }
    // Zoomed out, markers are larger than their cells and overlap: each is drawn whole,
    // over those before it. Otherwise each stays inside its cell, its badge in its corner
    // over its own outline, and the outlines can be drawn together first.
    const float cell_width = cells_in_window(state.camera, 0, 0, 1, 1).width;
    if (cell_width < std::max(SMALLEST_CELL_MARK, BADGE_SIZE)) {
        for (GridPos cell : cells)
            draw_lint_marker(cell_mark(state.camera, cell));
        return;
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    draw_outlines_in_strips(state.camera, cells);
    for (GridPos cell : cells)
        draw_badge(cell_mark(state.camera, cell));
}

namespace {

struct NoteLine {
    std::string text;
    float y;  // below the text's top
    bool first;
};

// Where the notes go: their lines and the backdrop behind them; no lines, and an empty
// backdrop, when nothing shows.
struct NotesLayout {
    std::vector<NoteLine> lines;
    WindowBox backdrop;
};

// The notes' lines wrapped to the box's width, as many as its height holds from the first,
// anchored at its bottom; the backdrop lies behind them, as wide as the widest.
NotesLayout lay_out_notes(const std::vector<std::string>& notes, const Assets& assets,
                          const WindowBox& box) {
    const float text_width = box.width - 2 * PADDING;
    if (text_width <= 0) return {};
    const MeasureFn measure = [&](std::string_view text) {
        return MeasureTextEx(assets.font, std::string(text).c_str(), TEXT_SIZE, TEXT_SPACING);
    };
    NotesLayout layout;
    float bottom = 0, widest = 0;
    const float room = box.height - 2 * PADDING;
    for (const std::string& note : notes) {
        wrap_words(note, text_width, bottom, LINE_GAP, measure,
                   [&](std::string_view line, float y) {
                       if (y + TEXT_SIZE > room) return;  // past the box: left out
                       layout.lines.push_back({std::string(line), y, layout.lines.empty()});
                       widest = std::max(widest, measure(line).x);
                       bottom = y + TEXT_SIZE + LINE_GAP;
                   });
    }
    if (layout.lines.empty()) return {};
    const float text_height = bottom - LINE_GAP;
    const float top = box.bottom() - text_height - 2 * PADDING;
    const float backdrop_width = std::min(box.width, widest + 2 * PADDING);
    layout.backdrop = {box.x, top, backdrop_width, text_height + 2 * PADDING};
    return layout;
}

// The notes of the level as it stands in their box among the boxes the author's view shows
// with them.
NotesLayout lint_notes_layout(const EditorState& state, const LintReport& report,
                              const Assets& assets, Vec2 mouse, float width, float height) {
    const LintReport* current = current_lint(report, state);
    if (current ? lint_is_quiet(*current) : !state.lint_notes_shown) return {};
    AuthorViewBoxes shown = shown_boxes(state);
    shown.readout = shown.palette = shown.lint = true;
    const WindowBox box = layout_author_view({width, height}, shown).lint;
    return lay_out_notes(lint_notes(current, cell_under(state.camera, mouse)), assets, box);
}

}  // namespace

std::vector<std::string> lint_notes(const LintReport* current, std::optional<GridPos> hovered) {
    if (!current) return {"lint: checking..."};
    if (current->not_checked) return {std::string("lint: ") + current->not_checked};
    std::vector<std::string> notes;
    const size_t count = current->warnings.size();
    notes.push_back(count == 0   ? std::string("lint: clean")
                    : count == 1 ? std::string("lint: 1 warning")
                                 : "lint: " + std::to_string(count) + " warnings");
    for (const LintWarning& warning : current->warnings) {
        if (!warning.cell) notes.push_back(warning.reason);
    }
    for (const LintWarning& warning : current->warnings) {
        if (warning.cell && warning.cell == hovered) {
            notes.push_back(cell_name(*warning.cell) + ": " + warning.reason);
        }
    }
    return notes;
}

bool lint_is_quiet(const LintReport& current) {
    return !current.not_checked && current.warnings.empty();
}

WindowBox lint_notes_box(const EditorState& state, const LintReport& report, const Assets& assets,
                         Vec2 mouse, float width, float height) {
    return lint_notes_layout(state, report, assets, mouse, width, height).backdrop;
}

WindowBox draw_lint_notes(const EditorState& state, const LintReport& report, const Assets& assets,
                          Vec2 mouse, float width, float height) {
    const NotesLayout layout = lint_notes_layout(state, report, assets, mouse, width, height);
    const WindowBox& backdrop = layout.backdrop;
    if (layout.lines.empty()) return backdrop;
    DrawRectangleRec({backdrop.x, backdrop.y, backdrop.width, backdrop.height}, LINT_NOTES_BACKING);
    for (const NoteLine& line : layout.lines) {
        DrawTextEx(assets.font, line.text.c_str(),
                   {backdrop.x + PADDING, backdrop.y + PADDING + line.y}, TEXT_SIZE, TEXT_SPACING,
                   line.first ? LINT_MARK_COLOUR : RAYWHITE);
    }
    return backdrop;
}
