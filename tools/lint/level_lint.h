#pragma once
// Mistakes in a level that the reader accepts: things inside solid cells or outside the
// grid, a level won at once or never, things the player can never reach, dialogue lines
// too long for the box, and the like.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "level/level.h"

struct LintWarning {
    std::optional<GridPos> cell;  // absent for the level as a whole
    std::string reason;
};

// Cell pixel positions are kept in 16 bits, so a grid may be this many cells across or
// down: past it the positions wrap round and play goes wrong (36 x 1,820 = 65,520).
constexpr size_t LARGEST_PLAYABLE_GRID = 1820;

// How many lines a dialogue line's text takes in the box.
using CountDialogueLines = std::function<int(std::string_view text)>;

// The warnings, in the order of the level's fields. Fails only with OutOfMemory.
Result<std::vector<LintWarning>> lint_level(const Level& level,
                                            const CountDialogueLines& count_lines);
