#pragma once
// The editor's undo history: a bounded list of edit steps, the newest last. Undo walks back
// through it and redo forwards again; a new edit after an undo drops the steps that could
// have been redone. Saving leaves it alone.
//
// The bound: at most HISTORY_MAX_STEPS steps and HISTORY_MAX_BYTES of step records with
// their storage, as step_bytes counts them; beyond either, the oldest steps go first (the
// newest step is always kept). Steps hold only what changed, so a row or column
// operation costs its removed line and the positions it moved: on a 1000 x 1000 grid 1,000
// row operations take about a megabyte, and 1,000 steps fit the budget even when every one
// deletes a line of 65,536 cells.

#include <cstddef>
#include <deque>
#include <vector>

#include "editor/ops/edit_steps.h"

constexpr size_t HISTORY_MAX_STEPS = 10000;
constexpr size_t HISTORY_MAX_BYTES = size_t(96) << 20;

struct EditHistory {
    std::deque<EditStep> steps;  // oldest first; the last `undone` of them can be redone
    size_t undone = 0;
    size_t bytes = 0;               // step_bytes of every step
    bool stroke_open = false;       // the newest step is the stroke the held button still paints
    std::vector<CellRect> changed;  // the cells the last undo or redo changed, to be marked
    // Every state of the level the history reaches has its own number: `versions[i]` is the
    // level after steps[i], `base_version` the level before steps[0]. A save remembers the
    // number, so an undo back to the saved level shows it saved again.
    std::deque<uint64_t> versions;
    uint64_t base_version = 0;
    uint64_t next_version = 1;
};

// The number of the level as it stands (see EditHistory::versions).
uint64_t current_version(const EditHistory& history);

// Adds a step as the newest, dropping the steps that could have been redone, and ends an
// open stroke.
void push_step(EditHistory& history, EditStep step);

// Puts `step` in the place of the newest step, which must be applied (nothing undone) and
// leave the level as `step` found it: typing on in one field grows a single step. The
// level after it counts as a new one.
void replace_newest_step(EditHistory& history, EditStep step);

// The stroke the held button is painting, or null when no stroke is open.
PaintStroke* open_stroke(EditHistory& history);
// Adds a changed cell to the open stroke, or starts a stroke with it.
void add_to_stroke(EditHistory& history, PaintedCell cell);
// The button came up: the next change starts a new step.
void end_stroke(EditHistory& history);

inline bool can_undo(const EditHistory& history) {
    return history.undone < history.steps.size();
}
inline bool can_redo(const EditHistory& history) {
    return history.undone > 0;
}

// Undo or redo one step of `history` on `level`, recording the cells it changed in
// history.changed. Nothing happens, and false is returned, when there is no step to undo
// or redo.
bool undo_edit(EditHistory& history, Level& level);
bool redo_edit(EditHistory& history, Level& level);
