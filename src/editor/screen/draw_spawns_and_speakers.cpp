/*
 * Marks timed spawns and dialogue speakers over the level, each in a pass of its own. Enemies are
 * drawn under the editor's camera, while labels and outlines use window rectangles from cell_mark,
 * so their text keeps its size at any zoom. Several spawns or lines can share a cell, so each pass
 * remembers the cells it has handled and writes one label that gathers everything on that cell.
 */
#include "editor/screen/draw_spawns_and_speakers.h"

#include <algorithm>
#include <vector>

#include "editor/screen/draw_editor.h"
#include "render/draw_world.h"
#include "sim/objectives.h"
#include "sim/play_state.h"

namespace {

constexpr float LABEL_SIZE = 16;
constexpr float LABEL_SPACING = 1;
constexpr float LABEL_PADDING = 2;

// Touching an edge counts as overlapping, so a mark right at the border is still drawn.
bool overlaps_window(const Rectangle& r, float width, float height) {
    return r.x + r.width >= 0 && r.y + r.height >= 0 && r.x <= width && r.y <= height;
}

// A label on a dark backing, its top centred at (centre_x, top).
void draw_label(const Assets& assets, const std::string& text, float centre_x, float top,
                Color colour) {
    const Vector2 size = MeasureTextEx(assets.font, text.c_str(), LABEL_SIZE, LABEL_SPACING);
    const float left = centre_x - size.x / 2;
    DrawRectangleRec({left - LABEL_PADDING, top, size.x + 2 * LABEL_PADDING, size.y},
                     NOTE_BACKING_COLOUR);
    DrawTextEx(assets.font, text.c_str(), {left, top}, LABEL_SIZE, LABEL_SPACING, colour);
}

void draw_timed_spawns(const EditorState& state, const Assets& assets, float width, float height) {
    const Level& level = state.level;
    // Half way through the fade a spawn makes as it enters: the game's own translucency.
    BeginMode2D(editor_camera2d(state.camera));
    for (const TimedSpawn& spawn : level.timed_spawns) {
        const Rectangle r = cell_mark(state.camera, spawn.spawn.pos);
        if (!overlaps_window(r, width, height)) continue;
        draw_enemy(make_enemy(spawn.spawn.type, spawn.spawn.pos, TIMED_SPAWN_FREEZE / 2), assets);
    }
    EndMode2D();
    // A second pass, because labels belong outside the camera mode. Spawns on one cell would
    // otherwise write the same label over itself, once for each spawn.
    std::vector<GridPos> labelled;
    for (const TimedSpawn& spawn : level.timed_spawns) {
        const GridPos cell = spawn.spawn.pos;
        if (std::find(labelled.begin(), labelled.end(), cell) != labelled.end()) continue;
        labelled.push_back(cell);
        const Rectangle r = cell_mark(state.camera, cell);
        if (!overlaps_window(r, width, height)) continue;
        draw_label(assets, spawn_seconds_label(level, cell), r.x + r.width / 2, r.y + r.height,
                   RAYWHITE);
    }
}

// A small speech bubble at the cell's top-right corner.
void draw_speech_mark(const Rectangle& cell) {
    const float w = 12, h = 9;
    // The bubble's centre: its right side lines up with the cell's, and its bottom rests on the
    // cell's top edge.
    const float x = cell.x + cell.width - w / 2, y = cell.y - h / 2;
    DrawRectangleRec({x - w / 2, y - h / 2, w, h}, SPEAKER_COLOUR);
    // raylib wants the corners counter-clockwise on the screen; in the other order the tail would
    // be culled.
    DrawTriangle({x - w / 2 + 2, y + h / 2}, {x - w / 2 + 2, y + h / 2 + 4}, {x, y + h / 2},
                 SPEAKER_COLOUR);
    for (int dot = -1; dot <= 1; ++dot)
        DrawRectangleRec({x + dot * 3.5f - 1, y - 1, 2, 2}, BLACK);
}

void draw_speakers(const EditorState& state, const Assets& assets, float width, float height) {
    const Level& level = state.level;
    std::vector<GridPos> drawn;
    // Both dialogues share one list of drawn cells, so a cell that speaks in both is outlined
    // once, and its label names the lines of both.
    for (const auto* lines : {&level.start_dialogue, &level.finish_dialogue}) {
        for (const DialogueLine& line : *lines) {
            if (!line.source || std::find(drawn.begin(), drawn.end(), *line.source) != drawn.end())
                continue;
            drawn.push_back(*line.source);
            const Rectangle r = cell_mark(state.camera, *line.source);
            if (!overlaps_window(r, width, height)) continue;
            DrawRectangleLinesEx(r, 2, SPEAKER_COLOUR);
            draw_speech_mark(r);
            draw_label(assets, speaker_label(level, *line.source), r.x + r.width / 2,
                       r.y - LABEL_SIZE - 6, SPEAKER_COLOUR);
        }
    }
}

}  // namespace

// A cell without spawns still gets the " s" ending, so this is meant for cells taken from the
// level's timed spawns.
std::string spawn_seconds_label(const Level& level, GridPos cell) {
    std::string label;
    for (const TimedSpawn& spawn : level.timed_spawns) {
        if (spawn.spawn.pos != cell) continue;
        if (!label.empty()) label += ", ";
        label += std::to_string(spawn.seconds);
    }
    return label + " s";
}

std::string speaker_label(const Level& level, GridPos cell) {
    std::string label;
    const auto add = [&](const std::vector<DialogueLine>& lines, char which) {
        for (size_t i = 0; i < lines.size(); ++i) {
            // A line without a source compares unequal to every cell, so it is never listed.
            if (lines[i].source != cell) continue;
            if (!label.empty()) label += ' ';
            // Names count from 1 while the index counts from 0: index 2 of the finish dialogue
            // becomes "F3".
            label += which + std::to_string(i + 1);
        }
    };
    add(level.start_dialogue, 'S');
    add(level.finish_dialogue, 'F');
    return label;
}

void draw_spawns_and_speakers(const EditorState& state, const Assets& assets, float width,
                              float height) {
    draw_timed_spawns(state, assets, width, height);
    draw_speakers(state, assets, width, height);
}
