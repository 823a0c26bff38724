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

#include "author/distance_field.h"
#include "files/error.h"
#include "level/level.h"

struct LintWarning {
    std::optional<GridPos> cell;  // absent for the level as a whole
    std::string reason;
};

// How many lines a dialogue line's text takes in the box.
using CountDialogueLines = std::function<int(std::string_view text)>;

// The warnings, in the order of the level's fields. Fails only with OutOfMemory.
Result<std::vector<LintWarning>> lint_level(const Level& level,
                                            const CountDialogueLines& count_lines);

// The same lint in steps, for a caller that cannot wait for a whole grid's search (the
// browser, which has no threads): begin, advance until the search has ended, then finish.
// lint_level is the three at once. The level must not change between the steps.
struct LintSearch {
    std::optional<DistanceSearch> from_start;  // none when the start is not on an open cell
};

Result<LintSearch> begin_lint(const Level& level);
// Visits up to `cells` cells of the search; true once it has ended.
Result<bool> advance_lint(LintSearch& search, const Level& level, size_t cells);
// The warnings, once advance_lint has said the search ended.
Result<std::vector<LintWarning>> finish_lint(const Level& level, const LintSearch& search,
                                             const CountDialogueLines& count_lines);
