#pragma once
// The properties panel's rows (F2), one for each field the grid does not show: what each
// stands for, where it is in the list and what it says.

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/ops/property_edits.h"
#include "level/level.h"

enum class PanelRowKind : uint8_t {
    character,
    facing,
    countdown,
    final_level,
    add_timed_spawn,
    timed_spawn,
    add_start_line,
    start_line,
    add_finish_line,
    finish_line,
};

// One row: `index` is the timed spawn's or the line's place in its list.
struct PanelRow {
    PanelRowKind kind = PanelRowKind::character;
    uint32_t index = 0;
    friend bool operator==(const PanelRow&, const PanelRow&) = default;
};

// Whether the row is a dialogue's line, and the dialogue a line's or an "add a line" row
// stands in.
bool is_line_row(PanelRowKind kind);
DialogueList row_list(PanelRowKind kind);

// Rows in order: the four settings, the timed spawns after their "add" row, the start
// dialogue's lines after theirs, the finish dialogue's lines after theirs.
size_t panel_row_count(const Level& level);
PanelRow panel_row(const Level& level, size_t index);
size_t panel_row_index(const Level& level, PanelRow row);

// What a row says, for the drawing.
std::string panel_row_text(const Level& level, PanelRow row);
// Rows that can be removed show an "x" at their right end.
bool row_can_be_removed(PanelRow row);
// The line a row stands for, if it is a line.
const DialogueLine* row_line(const Level& level, PanelRow row);
