#include "shell/draw_overlays.h"

#include "render/canvas.h"

namespace {

constexpr float TITLE_SIZE = 32;
constexpr float LINE_SIZE = 16;
constexpr float TEXT_SPACING = 2;
constexpr float TITLE_Y = 288;
constexpr float DEFEAT_LINE_Y = 320;
constexpr float FIRST_KEY_Y = CANVAS_CENTER;
constexpr float SECOND_KEY_Y = 464;

// Centred on the canvas's middle column at height y, by its measured size.
void centred_text(const Font& font, const char* text, float size, float y) {
    const Vector2 measured = MeasureTextEx(font, text, size, TEXT_SPACING);
    DrawTextEx(font, text, {CANVAS_CENTER - measured.x / 2, y - measured.y / 2}, size, TEXT_SPACING,
               WHITE);
}

// Darkens the whole canvas to about half under the overlay texts.
void draw_shade() {
    DrawRectangle(0, 0, int(CANVAS_SIZE), int(CANVAS_SIZE), {0, 0, 0, 127});
}

void draw_ending(const PlayFlow& flow, const Assets& assets) {
    if (!flow.ending_shown) {
        // The level, still drawn beneath, goes dark.
        DrawRectangle(0, 0, int(CANVAS_SIZE), int(CANVAS_SIZE), {0, 0, 0, flow.fade_alpha});
        return;
    }
    // The photo is opaque, so drawing it again in black lays a veil over both pictures that
    // lifts as fade_alpha falls.
    DrawTexture(assets.ending_photo, 0, 0, WHITE);
    DrawTexture(assets.thanks_layer, 0, 0, WHITE);
    DrawTexture(assets.ending_photo, 0, 0, {0, 0, 0, flow.fade_alpha});
}

// A level played from the editor goes back to it by every way out but retry, and says so.
constexpr const char* BACK_TO_EDITOR_ENTER = "Enter: back to the editor";
constexpr const char* BACK_TO_EDITOR_ESCAPE = "Escape: back to the editor";
constexpr const char* BACK_TO_EDITOR_BACKSPACE = "Backspace: back to the editor";

void draw_level_end(const PlayState& play, const PlayFlow& flow, const Assets& assets,
                    bool from_editor) {
    if (play.won && flow.final_level) {
        draw_ending(flow, assets);
        return;
    }
    draw_shade();
    if (play.won) {
        centred_text(assets.font, "VICTORY", TITLE_SIZE, TITLE_Y);
        centred_text(assets.font,
                     from_editor         ? BACK_TO_EDITOR_ENTER
                     : flow.stands_alone ? "Enter: back to the list"
                                         : "Enter: next level",
                     LINE_SIZE, FIRST_KEY_Y);
    } else {
        centred_text(assets.font, "DEFEAT", TITLE_SIZE, TITLE_Y);
        centred_text(assets.font, defeat_line(play.player_kind), LINE_SIZE, DEFEAT_LINE_Y);
        centred_text(assets.font, "Enter: retry", LINE_SIZE, FIRST_KEY_Y);
    }
    centred_text(assets.font, from_editor ? BACK_TO_EDITOR_ESCAPE : "Escape: level select",
                 LINE_SIZE, SECOND_KEY_Y);
}

}  // namespace

const char* defeat_line(PlayerKind kind) {
    return kind == PlayerKind::kitty ? "The kitty failed to achieve their objective..."
                                     : "The nibly failed to achieve their objective...";
}

void draw_overlays(const PlayState& play, const PlayFlow& flow, const Assets& assets,
                   bool from_editor) {
    // A running finish dialogue holds the level-end screens back.
    if (play.over && play.dialogue.lines.empty()) draw_level_end(play, flow, assets, from_editor);
    if (flow.paused) {
        draw_shade();
        centred_text(assets.font, "PAUSED", TITLE_SIZE, TITLE_Y);
        centred_text(assets.font, "Escape: unpause", LINE_SIZE, FIRST_KEY_Y);
        centred_text(assets.font, from_editor ? BACK_TO_EDITOR_BACKSPACE : "Backspace: quit",
                     LINE_SIZE, SECOND_KEY_Y);
    }
}
