/*
 * Shows lint's report on the level and in a notes box. Both drawing functions first pass the
 * report through current_lint, so a report about an older level gives no markers and a waiting
 * message. The notes are composed as plain strings by lint_notes, then wrapped, measured and drawn
 * by draw_notes.
 */
#include "editor/draw_lint_marks.h"

#include <algorithm>

#include "editor/draw_editor.h"
#include "render/word_wrap.h"

namespace {

constexpr float TEXT_SIZE = 18;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_GAP = 2;
constexpr float PADDING = 8;
constexpr Color NOTES_BACKING{0, 0, 0, 200};
constexpr float BADGE_SIZE = 12;

std::string cell_name(GridPos cell) {
    return "row " + std::to_string(cell.row) + ", col " + std::to_string(cell.col);
}

// The cell outlined, and a warning triangle with a dark bar in its top-left corner: a few
// quads, so hundreds of markers cost little.
void draw_marker(const Rectangle& r) {
    DrawRectangleLinesEx(r, 2, LINT_MARK_COLOUR);
    const float x = r.x, y = r.y, w = BADGE_SIZE;
    // raylib wants the corners counter-clockwise: top, bottom left, bottom right. In the other
    // order the triangle would be culled.
    DrawTriangle({x + w / 2, y}, {x, y + w}, {x + w, y + w}, LINT_MARK_COLOUR);
    DrawRectangleRec({x + w / 2 - 1, y + w * 0.35f, 2, w * 0.45f}, BLACK);
}

}  // namespace

void draw_lint_markers(const EditorState& state, const LintReport& report, float width,
                       float height) {
    const LintReport* current = current_lint(report, state);
    if (!current) return;
    for (const LintWarning& warning : current->warnings) {
        if (!warning.cell) continue;
        const Rectangle r = cell_mark(state.camera, *warning.cell);
        // Skips only marks that lie wholly outside the window; one that is partly visible is still
        // drawn.
        if (r.x + r.width < 0 || r.y + r.height < 0 || r.x > width || r.y > height) continue;
        draw_marker(r);
    }
}

namespace {

void draw_notes(const std::vector<std::string>& notes, const Assets& assets, float width,
                float height) {
    // In a window 400 pixels wide the box shrinks to 384 and its text to 368.
    const float box_width = std::min(LINT_NOTES_WIDEST, width - 2 * LINT_NOTES_MARGIN);
    const float text_width = box_width - 2 * PADDING;
    const MeasureFn measure = [&](std::string_view text) {
        return MeasureTextEx(assets.font, std::string(text).c_str(), TEXT_SIZE, TEXT_SPACING);
    };
    struct Line {
        // The line owns a copy, because the view passed to the callback need not outlive the call.
        std::string text;
        float y;
    };
    // Lines are collected before anything is drawn, since the box grows upwards from the window's
    // bottom and its top depends on their total height.
    std::vector<Line> lines;
    float bottom = 0;
    for (const std::string& note : notes) {
        wrap_words(note, text_width, bottom, LINE_GAP, measure,
                   [&](std::string_view line, float y) {
                       lines.push_back({std::string(line), y});
                       // Each note starts where the previous one ended: after a line at y 0,
                       // `bottom` is 0 + 18 + 2 = 20.
                       bottom = y + TEXT_SIZE + LINE_GAP;
                   });
    }
    // With `bottom` at 40 in a window 600 high, the top is 600 - 8 - 40 - 16 = 536, and the box
    // ends at 592, the margin above the window's edge.
    const float top = height - LINT_NOTES_MARGIN - bottom - 2 * PADDING;
    DrawRectangleRec({LINT_NOTES_MARGIN, top, box_width, bottom + 2 * PADDING}, NOTES_BACKING);
    for (const Line& line : lines) {
        // Only the line at y 0, the start of the status note, takes the warning colour.
        DrawTextEx(assets.font, line.text.c_str(),
                   {LINT_NOTES_MARGIN + PADDING, top + PADDING + line.y}, TEXT_SIZE, TEXT_SPACING,
                   line.y == 0 ? LINT_MARK_COLOUR : RAYWHITE);
    }
}

}  // namespace

std::vector<std::string> lint_notes(const LintReport* current, std::optional<GridPos> hovered) {
    // A missing report has to be handled first, as everything below reads through the pointer.
    if (!current) return {"lint: checking..."};
    if (current->not_checked) return {std::string("lint: ") + current->not_checked};
    std::vector<std::string> notes;
    // Counts every warning, including those on cells not under the mouse, so the number may exceed
    // the notes listed below it.
    const size_t count = current->warnings.size();
    notes.push_back(count == 0   ? std::string("lint: clean")
                    : count == 1 ? std::string("lint: 1 warning")
                                 : "lint: " + std::to_string(count) + " warnings");
    for (const LintWarning& warning : current->warnings) {
        if (!warning.cell) notes.push_back(warning.reason);
    }
    for (const LintWarning& warning : current->warnings) {
        // An empty `hovered` never equals a warning's cell, so no cell notes appear when the mouse
        // is over no cell.
        if (warning.cell && warning.cell == hovered) {
            notes.push_back(cell_name(*warning.cell) + ": " + warning.reason);
        }
    }
    return notes;
}

void draw_lint_notes(const EditorState& state, const LintReport& report, const Assets& assets,
                     Vec2 mouse, float width, float height) {
    draw_notes(lint_notes(current_lint(report, state), cell_under(state.camera, mouse)), assets,
               width, height);
}
