#pragma once
// Levels that can never be won, told apart from levels that only look hard. The proof rests
// on lint's search through open cells from the start: the player's box only ever overlaps
// cells of that search, and so does every walker's and hopper's from its own spawn cell,
// since all of them move through the grid in steps shorter than a cell (a stomp's lift
// included). Near slanted cells, whose pushes can carry a body a cell, the search goes
// corner to corner too, and near the top or left edge it takes in the open cells along that
// edge, where such a push can put a body outside the grid. Where nothing can be promised (a
// fall long enough to pass a cell in one frame, a flyer's box wider than the cells it is
// checked against, anything that starts inside a solid cell or off the grid), no claim is
// made.

#include <optional>
#include <string>

#include "author/lint_search.h"
#include "files/error.h"
#include "level/level.h"

// Why no win can exist in `level`, when lint is certain of it: no open way from the start to
// any win condition the level has. nullopt when a win may exist. Never says a winnable level
// is unwinnable. Fails only with OutOfMemory.
Result<std::optional<std::string>> unwinnable_reason(const Level& level);

// The same from lint's search from the start, once it has ended: lint's own warning, from
// a search it has made already.
Result<std::optional<std::string>> unwinnable_reason(const Level& level, const LintSearch& search);
