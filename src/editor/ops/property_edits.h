#pragma once
// Changes of the level's properties as steps of the undo history: the settings (character,
// start facing, countdown, last level), the timed spawns and the dialogue lines. Each keeps
// what it replaced and what it put in place, so it runs both ways.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "level/level.h"

enum class DialogueList : uint8_t { start, finish };

// The properties that are single values.
struct LevelSettings {
    PlayerKind player_type = PlayerKind::nibly;
    Facing start_facing = Facing::right;
    std::optional<uint16_t> timer;
    bool is_final_level = false;
    friend bool operator==(const LevelSettings&, const LevelSettings&) = default;
};

LevelSettings settings_of(const Level& level);

struct SettingsChanged {
    LevelSettings before;
    LevelSettings after;
};

// An entry of a list added at `index` (no `before`), removed from it (no `after`) or
// replaced there.
struct TimedSpawnChanged {
    uint32_t index;
    std::optional<TimedSpawn> before;
    std::optional<TimedSpawn> after;
};
struct DialogueLineChanged {
    DialogueList list;
    uint32_t index;
    std::optional<DialogueLine> before;
    std::optional<DialogueLine> after;
};

// Lines `index` and `index + 1` of a dialogue changed places.
struct DialogueLinesSwapped {
    DialogueList list;
    uint32_t index;
};

using PropertyEdit =
    std::variant<SettingsChanged, TimedSpawnChanged, DialogueLineChanged, DialogueLinesSwapped>;

std::vector<DialogueLine>& dialogue(Level& level, DialogueList list);
const std::vector<DialogueLine>& dialogue(const Level& level, DialogueList list);

// Carries the edit out on `level` (which must be as the edit found it), or takes it back
// (the level as the edit left it).
void redo_property_edit(Level& level, const PropertyEdit& edit);
void undo_property_edit(Level& level, const PropertyEdit& edit);

// The storage the edit holds besides its record: the texts of the lines it keeps.
size_t property_edit_storage(const PropertyEdit& edit);

// The cells the edit concerns: where a timed spawn stands, whom a line points at.
std::vector<GridPos> property_edit_cells(const PropertyEdit& edit);
