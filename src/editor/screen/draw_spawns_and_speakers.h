#pragma once
// What the plain editor leaves out, shown by the author's view: the timed spawns, as their
// enemies at half strength with the seconds they enter written under their cell, and the cells
// the dialogue lines are spoken from, outlined with a speech mark and the lines' names
// ("S1" for the start dialogue's first line, "F2" for the finish dialogue's second).

#include <string>

#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"

constexpr Color SPEAKER_COLOUR{255, 120, 230, 255};
constexpr Color NOTE_BACKING_COLOUR{0, 0, 0, 170};

// "2, 40 s": the seconds of the spawns on `cell`, in list order.
std::string spawn_seconds_label(const Level& level, GridPos cell);

// "S1 S3 F1": the lines spoken from `cell`, start dialogue first; empty when none is.
std::string speaker_label(const Level& level, GridPos cell);

// Draws both in window pixels over the level (outside any camera mode); the enemies under
// the editor's camera. Only the spawns and speakers inside a window of `width` x `height`.
void draw_spawns_and_speakers(const EditorState& state, const Assets& assets, float width,
                              float height);
