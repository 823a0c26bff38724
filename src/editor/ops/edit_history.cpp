/*
 * Moves a level back and forth along a list of edit steps, with one version number per step and a
 * running byte total. A new edit first discards the undone tail, then goes in under a fresh
 * number, and last may push the oldest steps out. Undo and redo only shift the boundary between
 * applied and undone steps.
 */
#include "editor/ops/edit_history.h"

#include <utility>

namespace {

// The oldest steps go until the history is within its bound again; the newest stays.
void trim(EditHistory& history) {
    while (history.steps.size() > 1 &&
           (history.steps.size() > HISTORY_MAX_STEPS || history.bytes > HISTORY_MAX_BYTES)) {
        history.bytes -= step_bytes(history.steps.front());
        history.steps.pop_front();
        // The level after the dropped step is now the one before the first step, so its number
        // moves here before it is popped.
        history.base_version = history.versions.front();
        history.versions.pop_front();
    }
}

// next_version is not wound back, so a number remembered from a dropped state cannot match a later
// level.
void drop_redo_steps(EditHistory& history) {
    for (; history.undone > 0; --history.undone) {
        history.bytes -= step_bytes(history.steps.back());
        history.steps.pop_back();
        history.versions.pop_back();
    }
}

}  // namespace

void push_step(EditHistory& history, EditStep step) {
    drop_redo_steps(history);
    history.bytes += step_bytes(step);
    history.steps.push_back(std::move(step));
    history.versions.push_back(history.next_version++);
    history.stroke_open = false;
    trim(history);
}

void replace_newest_step(EditHistory& history, EditStep step) {
    history.bytes -= step_bytes(history.steps.back());
    history.steps.back() = std::move(step);
    history.bytes += step_bytes(history.steps.back());
    history.versions.back() = history.next_version++;
    history.stroke_open = false;
    trim(history);
}

uint64_t current_version(const EditHistory& history) {
    const size_t applied = history.steps.size() - history.undone;
    return applied == 0 ? history.base_version : history.versions[applied - 1];
}

PaintStroke* open_stroke(EditHistory& history) {
    if (!history.stroke_open) return nullptr;
    return &std::get<PaintStroke>(history.steps.back());
}

void add_to_stroke(EditHistory& history, PaintedCell cell) {
    if (PaintStroke* stroke = open_stroke(history)) {
        // Appending can grow the vector's capacity, which step_bytes counts, so the whole step is
        // taken off and added again.
        history.bytes -= step_bytes(history.steps.back());
        stroke->cells.push_back(cell);
        history.bytes += step_bytes(history.steps.back());
        // The level differs from the one before this cell, which may have been saved.
        history.versions.back() = history.next_version++;
        trim(history);
        return;
    }
    push_step(history, PaintStroke{{cell}});
    // This must follow push_step, which clears the flag.
    history.stroke_open = true;
}

void end_stroke(EditHistory& history) {
    history.stroke_open = false;
}

bool undo_edit(EditHistory& history, Level& level) {
    end_stroke(history);
    if (!can_undo(history)) return false;
    ++history.undone;
    // With 3 steps and none undone before, undone is now 1 and this is index 2, the newest;
    // redo_edit reads that same index before it lowers undone.
    const EditStep& step = history.steps[history.steps.size() - history.undone];
    undo_step(level, step);
    history.changed = changed_cells(level, step);
    return true;
}

bool redo_edit(EditHistory& history, Level& level) {
    end_stroke(history);
    if (!can_redo(history)) return false;
    const EditStep& step = history.steps[history.steps.size() - history.undone];
    --history.undone;
    redo_step(level, step);
    history.changed = changed_cells(level, step);
    return true;
}
