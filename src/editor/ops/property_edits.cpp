/*
 * Carries property edits out on a level and takes them back. Redo and undo share `apply`, which
 * merely exchanges the roles of `before` and `after`. Edits name entries by index, so one fits
 * only a level whose lists stand as they did when it was made, and edits have to be undone in the
 * reverse of their order.
 */
#include "editor/ops/property_edits.h"

#include <type_traits>
#include <utility>

namespace {

// Writes the same four fields that settings_of reads. A field added to LevelSettings has to go
// into both, or undo would not restore it.
void set_settings(Level& level, const LevelSettings& settings) {
    level.player_type = settings.player_type;
    level.start_facing = settings.start_facing;
    level.timer = settings.timer;
    level.is_final_level = settings.is_final_level;
}

// Puts `to` in place of `from` at `index`: an insertion when there was nothing, a removal
// when nothing comes.
template <typename T>
void change_entry(std::vector<T>& list, uint32_t index, const std::optional<T>& from,
                  const std::optional<T>& to) {
    // `index` is not checked here, so it must fit the list. An insertion may also use `index ==
    // size()`, which appends; that is how new entries arrive. With both values empty nothing
    // happens.
    if (!from) {
        if (to) list.insert(list.begin() + index, *to);
    } else if (!to) {
        list.erase(list.begin() + index);
    } else {
        list[index] = *to;
    }
}

void apply(Level& level, const PropertyEdit& edit, bool forwards) {
    std::visit(
        [&](const auto& change) {
            using T = std::decay_t<decltype(change)>;
            if constexpr (std::is_same_v<T, SettingsChanged>) {
                set_settings(level, forwards ? change.after : change.before);
            } else if constexpr (std::is_same_v<T, TimedSpawnChanged>) {
                // For an undo the level holds `after` and must get `before`. A removal at index 2
                // thus erases entry 2 when redone and inserts it at 2 again when undone.
                change_entry(level.timed_spawns, change.index,
                             forwards ? change.before : change.after,
                             forwards ? change.after : change.before);
            } else if constexpr (std::is_same_v<T, DialogueLineChanged>) {
                change_entry(dialogue(level, change.list), change.index,
                             forwards ? change.before : change.after,
                             forwards ? change.after : change.before);
            } else {
                std::vector<DialogueLine>& lines = dialogue(level, change.list);
                // A swap is its own reverse, so `forwards` is not asked. Line `index + 1` must
                // exist, which swap_lines_recorded checks before it makes the edit.
                std::swap(lines[change.index], lines[change.index + 1]);
            }
        },
        edit);
}

size_t text_storage(const std::optional<DialogueLine>& line) {
    // Capacity rather than length, because the string holds on to all it has reserved.
    return line ? line->text.capacity() : 0;
}

}  // namespace

LevelSettings settings_of(const Level& level) {
    return {level.player_type, level.start_facing, level.timer, level.is_final_level};
}

std::vector<DialogueLine>& dialogue(Level& level, DialogueList list) {
    return list == DialogueList::start ? level.start_dialogue : level.finish_dialogue;
}
const std::vector<DialogueLine>& dialogue(const Level& level, DialogueList list) {
    return list == DialogueList::start ? level.start_dialogue : level.finish_dialogue;
}

void redo_property_edit(Level& level, const PropertyEdit& edit) {
    apply(level, edit, true);
}

void undo_property_edit(Level& level, const PropertyEdit& edit) {
    apply(level, edit, false);
}

size_t property_edit_storage(const PropertyEdit& edit) {
    if (const auto* line = std::get_if<DialogueLineChanged>(&edit)) {
        return text_storage(line->before) + text_storage(line->after);
    }
    return 0;
}

std::vector<GridPos> property_edit_cells(const PropertyEdit& edit) {
    std::vector<GridPos> cells;
    if (const auto* spawn = std::get_if<TimedSpawnChanged>(&edit)) {
        // A moved spawn gives its old cell and then its new one, an added or removed spawn just
        // one. If only the kind or second changed, the same cell comes twice.
        if (spawn->before) cells.push_back(spawn->before->spawn.pos);
        if (spawn->after) cells.push_back(spawn->after->spawn.pos);
    } else if (const auto* line = std::get_if<DialogueLineChanged>(&edit)) {
        // A line without a source points at no cell and adds none.
        if (line->before && line->before->source) cells.push_back(*line->before->source);
        if (line->after && line->after->source) cells.push_back(*line->after->source);
    }
    return cells;
}
