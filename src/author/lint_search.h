#pragma once
// Lint's search through open cells from the start, in steps, for a caller that cannot wait
// for a whole grid's search (the browser, which has no threads): begin, advance until the
// search has ended, then hand it to lint or to the unwinnable proof. The level must not
// change between the steps.

#include <cstddef>
#include <optional>

#include "author/distance_field.h"
#include "files/error.h"
#include "level/level.h"

struct LintSearch {
    std::optional<DistanceSearch> from_start;  // none when the start is not on an open cell
};

Result<LintSearch> begin_lint(const Level& level);
// Visits up to `cells` cells of the search; true once it has ended.
Result<bool> advance_lint(LintSearch& search, const Level& level, size_t cells);
// begin_lint and advance_lint to the search's end at once.
Result<LintSearch> whole_lint_search(const Level& level);
