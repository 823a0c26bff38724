#include "render/draw_dialogue.h"

#include <algorithm>
#include <string>

#include "render/canvas.h"
#include "render/word_wrap.h"
#include "sim/grid.h"

namespace {

constexpr Rectangle BOX = DIALOGUE_BOX;
constexpr float ROUNDNESS = 0.1f;
constexpr float TEXT_SIZE = DIALOGUE_TEXT_SIZE;
constexpr float TEXT_SPACING = DIALOGUE_TEXT_SPACING;
constexpr float TEXT_X = DIALOGUE_TEXT_X;
constexpr float FIRST_LINE_Y = DIALOGUE_TEXT_Y;
constexpr float WRAP_WIDTH = 312;  // the box's inner width with 6-pixel margins
constexpr float LINE_GAP = 2;
// The pointer's base on the box's bottom edge, 36 apart around its centre.
constexpr Vector2 BASE_RIGHT = {192, 120};
constexpr Vector2 BASE_LEFT = {156, 120};

// raylib takes C strings; lines are copied here. It grows to the longest line once and is
// reused, so frames do not allocate. One per thread: the editor's lint counts dialogue
// lines on a thread of its own.
const char* c_string(std::string_view text) {
    static thread_local std::string scratch;
    scratch.assign(text);
    return scratch.c_str();
}

// The middle of the top edge of the speaker's cell, or of the player's box when the line
// names no cell, in world pixels.
Vector2 speaker_anchor(const DialogueLine& line, Vec2 player_pos) {
    if (line.source) {
        const Vec2 corner = cell_corner(*line.source);
        return {corner.x + 18, corner.y};
    }
    return {player_pos.x + 18, player_pos.y};
}

}  // namespace

void draw_dialogue(const PlayState& play, Vector2 camera_target, const Assets& assets) {
    if (play.dialogue.lines.empty()) return;
    const DialogueLine& line = play.dialogue.lines.front();

    DrawRectangleRounded(BOX, ROUNDNESS, 0, WHITE);
    DrawRectangleRoundedLinesEx(BOX, ROUNDNESS, 0, 2, BLACK);

    const size_t shown = size_t(std::min<uint64_t>(play.dialogue.shown_chars, line.text.size()));
    const Font& font = assets.font;
    wrap_dialogue_text(
        std::string_view(line.text).substr(0, shown), font,
        [&font](std::string_view text, float y) {
            DrawTextEx(font, c_string(text), {TEXT_X, y}, TEXT_SIZE, TEXT_SPACING, BLACK);
        });

    // raylib fills only counter-clockwise triangles: the white fill shows when the speaker
    // is below the box and is skipped above it; the two black sides show either way.
    const Vector2 tip = world_to_canvas(speaker_anchor(line, play.player_pos), camera_target);
    DrawTriangle(tip, BASE_RIGHT, BASE_LEFT, WHITE);
    DrawLineEx(tip, BASE_RIGHT, 2, BLACK);
    DrawLineEx(tip, BASE_LEFT, 2, BLACK);
}

int dialogue_line_count(std::string_view text, const Font& font) {
    int lines = 0;
    wrap_dialogue_text(text, font, [&lines](std::string_view, float) { ++lines; });
    return lines;
}

void wrap_dialogue_text(std::string_view text, const Font& font, const EmitLineFn& emit) {
    wrap_words(
        text, WRAP_WIDTH, FIRST_LINE_Y, LINE_GAP,
        [&font](std::string_view part) {
            return MeasureTextEx(font, c_string(part), TEXT_SIZE, TEXT_SPACING);
        },
        emit);
}
