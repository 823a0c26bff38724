#pragma once
// Changes of the level's properties made from the properties panel (F2), each recorded as a
// step of the undo history.

#include <cstdint>

#include "editor/ops/property_edits.h"
#include "level/level.h"

struct EditorState;

// Each one step of the history, and none when nothing changes.
void change_settings_recorded(EditorState& state, const LevelSettings& settings);
void add_timed_spawn_recorded(EditorState& state, const TimedSpawn& spawn);
void change_timed_spawn_recorded(EditorState& state, uint32_t index, const TimedSpawn& spawn);
void remove_timed_spawn_recorded(EditorState& state, uint32_t index);
void add_line_recorded(EditorState& state, DialogueList list, const DialogueLine& line);
void change_line_recorded(EditorState& state, DialogueList list, uint32_t index,
                          const DialogueLine& line);
void remove_line_recorded(EditorState& state, DialogueList list, uint32_t index);
// Lines `index` and `index + 1` change places.
void swap_lines_recorded(EditorState& state, DialogueList list, uint32_t index);

// The same for a character typed into the chosen row, or one taken back: a character after
// the last one typed there grows that step instead of adding one.
void change_settings_typed(EditorState& state, const LevelSettings& settings);
void change_timed_spawn_typed(EditorState& state, uint32_t index, const TimedSpawn& spawn);
void change_line_typed(EditorState& state, DialogueList list, uint32_t index,
                       const DialogueLine& line);
