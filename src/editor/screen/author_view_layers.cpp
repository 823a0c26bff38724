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

void draw_author_view_under(EditorState& state, AuthorViewLayers& layers, const Assets& assets) {
    take_lint(*layers.lint, layers.report);
    // While the next report is made, the notes stay up or away as the last one left them.
    if (const LintReport* current = current_lint(layers.report, state)) {
        state.lint_notes_shown = !lint_is_quiet(*current);
    }
    const float width = float(GetScreenWidth()), height = float(GetScreenHeight());
    // The sheet's pages in its box as it would be shown, for F3 to turn.
    AuthorViewBoxes with_sheet = shown_boxes(state);
    with_sheet.readout = with_sheet.palette = with_sheet.key_sheet = true;
    const WindowBox sheet = layout_author_view({width, height}, with_sheet).key_sheet;
    if (layers.key_sheet_box.x != sheet.width || layers.key_sheet_box.y != sheet.height) {
        layers.key_sheet_box = {sheet.width, sheet.height};
        layers.key_sheet_pages = key_sheet_layout(assets.font, sheet.width, sheet.height).pages;
    }
    state.key_sheet_pages = layers.key_sheet_pages;
    if (!state.author_view) return;
    draw_spawns_and_speakers(state, assets, width, height);
    draw_lint_markers(state, layers.report, width, height);
}

void draw_author_view_over(EditorState& state, const AuthorViewLayers& layers, const Assets& assets,
                           Vec2 mouse) {
    state.lint_notes_drawn = {};
    if (!state.author_view) return;
    const float width = float(GetScreenWidth()), height = float(GetScreenHeight());
    state.lint_notes_drawn = draw_lint_notes(state, layers.report, assets, mouse, width, height);
    if (state.key_sheet_page > 0) {
        draw_key_sheet(assets, state.key_sheet_page,
                       author_view_layout(state, {width, height}).key_sheet);
    }
}

void follow_edits_with_lint(AuthorViewLayers& layers, const EditorState& state) {
    if (state.author_view) ask_lint(*layers.lint, state);
}
