/*
 * Connects lint and the key sheet to the author's view. The pass under the panel takes any
 * finished report and refreshes the page count; the pass over it draws from that same report, and
 * the level is then offered for a new check.
 */
#include "editor/author_view_layers.h"

#include "editor/draw_key_sheet.h"
#include "editor/draw_lint_marks.h"
#include "editor/draw_spawns_and_speakers.h"
#include "raylib.h"
#include "render/draw_dialogue.h"

AuthorViewLayers start_author_view_layers(const Assets& assets) {
    const Font& font = assets.font;  // only its glyph metrics are read, from any thread
    AuthorViewLayers layers;
    // The check keeps a reference into `assets`, which must outlive it.
    layers.lint = start_lint_check(
        [&font](std::string_view text) { return dialogue_line_count(text, font); });
    return layers;
}

void draw_author_view_under(EditorState& state, AuthorViewLayers& layers, const Assets& assets) {
    // Done before the author_view test, as is the page count, so both stay current while the view
    // is off.
    take_lint(*layers.lint, layers.report);
    const float width = float(GetScreenWidth()), height = float(GetScreenHeight());
    if (layers.key_sheet_window.x != width || layers.key_sheet_window.y != height) {
        layers.key_sheet_window = {width, height};
        layers.key_sheet_pages = key_sheet_layout(assets.font, width, height).pages;
    }
    state.key_sheet_pages = layers.key_sheet_pages;
    if (!state.author_view) return;
    draw_spawns_and_speakers(state, assets, width, height);
    draw_lint_markers(state, layers.report, width, height);
}

void draw_author_view_over(const EditorState& state, const AuthorViewLayers& layers,
                           const Assets& assets, Vec2 mouse) {
    if (!state.author_view) return;
    const float width = float(GetScreenWidth()), height = float(GetScreenHeight());
    draw_lint_notes(state, layers.report, assets, mouse, width, height);
    // Page 0 means the sheet is closed.
    if (state.key_sheet_page > 0) draw_key_sheet(assets, state.key_sheet_page, width, height);
}

void follow_edits_with_lint(AuthorViewLayers& layers, const EditorState& state) {
    if (state.author_view) ask_lint(*layers.lint, state);
}
