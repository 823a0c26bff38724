#include "editor/screen/author_view_layers.h"

#include "editor/ops/author_view_layout.h"
#include "editor/screen/draw_key_sheet.h"
#include "editor/screen/draw_lint_marks.h"
#include "editor/screen/draw_spawns_and_speakers.h"
#include "raylib.h"
#include "render/draw_dialogue.h"

AuthorViewLayers start_author_view_layers(const Assets& assets) {
    const Font& font = assets.font;  // only its glyph metrics are read, from any thread
    AuthorViewLayers layers;
    layers.lint = start_lint_check(
        [&font](std::string_view text) { return dialogue_line_count(text, font); });
    return layers;
}

void lay_out_author_view_layers(EditorState& state, AuthorViewLayers& layers, const Assets& assets,
                                Vec2 mouse, Vec2 window) {
    take_lint(*layers.lint, layers.report);
    // While the next report is made, the notes stay up or away as the last one left them.
    if (const LintReport* current = current_lint(layers.report, state)) {
        state.lint_notes_shown = !lint_is_quiet(*current);
    }
    // The sheet's pages in its box as it would be shown, for F3 to turn. Laying the sheet out
    // measures all its text, so it is done again only when its box's size changes.
    AuthorViewBoxes with_sheet = shown_boxes(state);
    with_sheet.readout = with_sheet.palette = with_sheet.key_sheet = true;
    const WindowBox sheet = layout_author_view(window, with_sheet).key_sheet;
    const Vec2 sheet_size{sheet.width, sheet.height};
    if (state.key_sheet_counted_for != sheet_size) {
        state.key_sheet_counted_for = sheet_size;
        state.key_sheet_pages = key_sheet_layout(assets.font, sheet.width, sheet.height).pages;
    }
    state.lint_notes_drawn =
        state.author_view ? lint_notes_box(state, layers.report, assets, mouse, window.x, window.y)
                          : WindowBox{};
}

void draw_author_view_under(const EditorState& state, const AuthorViewLayers& layers,
                            const Assets& assets, Vec2 window) {
    if (!state.author_view) return;
    draw_spawns_and_speakers(state, assets, window.x, window.y);
    draw_lint_markers(state, layers.report, window.x, window.y);
}

void draw_author_view_over(const EditorState& state, const AuthorViewLayers& layers,
                           const Assets& assets, Vec2 mouse, Vec2 window) {
    if (!state.author_view) return;
    draw_lint_notes(state, layers.report, assets, mouse, window.x, window.y);
    if (state.key_sheet_page > 0) {
        draw_key_sheet(assets, state.key_sheet_page, author_view_layout(state, window).key_sheet);
    }
}

void follow_edits_with_lint(AuthorViewLayers& layers, const EditorState& state) {
    if (state.author_view) ask_lint(*layers.lint, state);
}
