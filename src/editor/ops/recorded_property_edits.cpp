/*
 * Changes the level's settings, timed spawns and dialogue lines and records the changes for undo.
 * The public functions build an edit from the old and the new value and send it down one of two
 * paths: push_property_edit adds a step and ends the typing run, while push_typed_edit may grow
 * the newest step instead. The paths share `panel.typing_version`, the history's version after the
 * last typed edit; once the history has moved on from it, typing starts a new step.
 */
#include "editor/ops/recorded_property_edits.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_state.h"

namespace {

void push_property_edit(EditorState& state, PropertyEdit edit) {
    // Applied before the push, which moves the edit away.
    redo_property_edit(state.level, edit);
    push_step(state.history, std::move(edit));
    state.panel.typing_version.reset();
}

// `newer` with the `before` of `older`, an edit of the same field that came just before it.
PropertyEdit merged(const PropertyEdit& older, PropertyEdit newer) {
    // Typing 1 and then 2 into an empty countdown gives the edits none to 1 and 1 to 12, which
    // merge into none to 12, so one undo takes back both digits. Both edits must be of the same
    // kind, or std::get throws; same_field is asked first.
    std::visit(
        [&older](auto& change) {
            using T = std::decay_t<decltype(change)>;
            if constexpr (!std::is_same_v<T, DialogueLinesSwapped>) {
                change.before = std::get<T>(older).before;
            }
        },
        newer);
    return newer;
}

// Whether two edits change the same field: the settings, or one timed spawn or line.
bool same_field(const PropertyEdit& a, const PropertyEdit& b) {
    if (a.index() != b.index()) return false;
    if (const auto* spawn = std::get_if<TimedSpawnChanged>(&a)) {
        const auto& other = std::get<TimedSpawnChanged>(b);
        // The older edit must leave an entry and the newer one must start from it, so a removal
        // does not join with a later edit at the same index.
        return spawn->index == other.index && spawn->after && other.before;
    }
    if (const auto* line = std::get_if<DialogueLineChanged>(&a)) {
        const auto& other = std::get<DialogueLineChanged>(b);
        return line->list == other.list && line->index == other.index && line->after &&
               other.before;
    }
    // The kinds are equal by now, so one check is enough. Settings count as a single field, and
    // swaps never merge.
    return std::holds_alternative<SettingsChanged>(a);
}

// Typing into the chosen row: a character after the last one typed there grows its step.
void push_typed_edit(EditorState& state, PropertyEdit edit) {
    EditHistory& history = state.history;
    const PropertyEdit* newest = nullptr;
    // An empty `typing_version` equals no version, so the first character after a reset adds a
    // step. With undone steps in the history the newest one is no longer what the level shows, so
    // it must not grow.
    if (state.panel.typing_version == current_version(history) && !history.steps.empty() &&
        history.undone == 0) {
        // Null when the newest step is not a property edit, and then a new step is pushed.
        newest = std::get_if<PropertyEdit>(&history.steps.back());
    }
    redo_property_edit(state.level, edit);
    if (newest && same_field(*newest, edit)) {
        // merged reads the old step through `newest` before replace_newest_step puts the result in
        // its place.
        replace_newest_step(history, merged(*newest, std::move(edit)));
    } else {
        push_step(history, std::move(edit));
    }
    // Read after the step is stored, so that the next character finds the version as this one left
    // it.
    state.panel.typing_version = current_version(history);
}

}  // namespace

void change_settings_typed(EditorState& state, const LevelSettings& settings) {
    const LevelSettings before = settings_of(state.level);
    // Returns without touching the typing version, so a refused digit does not break the run.
    if (before == settings) return;
    push_typed_edit(state, SettingsChanged{before, settings});
}

void change_timed_spawn_typed(EditorState& state, uint32_t index, const TimedSpawn& spawn) {
    const TimedSpawn before = state.level.timed_spawns[index];
    if (before == spawn) return;
    push_typed_edit(state, TimedSpawnChanged{index, before, spawn});
}

void change_line_typed(EditorState& state, DialogueList list, uint32_t index,
                       const DialogueLine& line) {
    const DialogueLine before = dialogue(state.level, list)[index];
    if (before == line) return;
    push_typed_edit(state, DialogueLineChanged{list, index, before, line});
}

void change_settings_recorded(EditorState& state, const LevelSettings& settings) {
    const LevelSettings before = settings_of(state.level);
    if (before == settings) return;
    push_property_edit(state, SettingsChanged{before, settings});
}

void add_timed_spawn_recorded(EditorState& state, const TimedSpawn& spawn) {
    // The index is the size before the addition, which makes the redo append.
    push_property_edit(
        state, TimedSpawnChanged{uint32_t(state.level.timed_spawns.size()), std::nullopt, spawn});
}

void change_timed_spawn_recorded(EditorState& state, uint32_t index, const TimedSpawn& spawn) {
    const TimedSpawn before = state.level.timed_spawns[index];
    if (before == spawn) return;
    push_property_edit(state, TimedSpawnChanged{index, before, spawn});
}

void remove_timed_spawn_recorded(EditorState& state, uint32_t index) {
    // The entry is copied into the edit before the redo erases it, so an undo can put it back at
    // the same index.
    push_property_edit(state,
                       TimedSpawnChanged{index, state.level.timed_spawns[index], std::nullopt});
}

void add_line_recorded(EditorState& state, DialogueList list, const DialogueLine& line) {
    push_property_edit(
        state, DialogueLineChanged{list, uint32_t(dialogue(state.level, list).size()), std::nullopt,
                                   line});
}

void change_line_recorded(EditorState& state, DialogueList list, uint32_t index,
                          const DialogueLine& line) {
    // A reference into the level; the edit takes its own copy before the level changes.
    const DialogueLine& before = dialogue(state.level, list)[index];
    if (before == line) return;
    push_property_edit(state, DialogueLineChanged{list, index, before, line});
}

void remove_line_recorded(EditorState& state, DialogueList list, uint32_t index) {
    push_property_edit(
        state, DialogueLineChanged{list, index, dialogue(state.level, list)[index], std::nullopt});
}

void swap_lines_recorded(EditorState& state, DialogueList list, uint32_t index) {
    const std::vector<DialogueLine>& lines = dialogue(state.level, list);
    // Written as `index + 1` so that an empty list is refused too, where `size() - 1` would wrap.
    // Swapping equal lines would add a step that changes nothing.
    if (index + 1 >= lines.size() || lines[index] == lines[index + 1]) return;
    push_property_edit(state, DialogueLinesSwapped{list, index});
}
