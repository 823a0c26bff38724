#pragma once
// The editor's edits as the frame makes them: each carries out its operation and records
// what changed as one step of the history. An edit that changes nothing records nothing.

#include <cstdint>

#include "editor/ops/edit_steps.h"
#include "editor/ops/editor_state.h"

// The held button paints the cell with the brush; the changes of one press of the button
// make one step (see end_stroke).
void paint_recorded(EditorState& state, GridPos cell);

// Duplicates or deletes the row or column `index` (grid_ops.h).
void line_op_recorded(EditorState& state, LineOp op, uint16_t index);

void add_enemy_recorded(EditorState& state, GridPos cell, EnemyKind kind);
void add_finish_cell_recorded(EditorState& state, GridPos cell);
void add_carrot_recorded(EditorState& state, GridPos cell);
void move_start_recorded(EditorState& state, GridPos cell);

// Backspace: every carrot, enemy and finish cell on `cell` (placement.h).
void remove_entries_recorded(EditorState& state, GridPos cell);
