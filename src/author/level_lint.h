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

#include "author/lint_search.h"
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

// The same lint in steps (see author/lint_search.h): begin, advance until the search has
// ended, then finish. lint_level is the three at once.
Result<std::vector<LintWarning>> finish_lint(const Level& level, const LintSearch& search,
                                             const CountDialogueLines& count_lines);
