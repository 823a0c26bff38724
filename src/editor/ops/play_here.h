#pragma once
// Playing the level from the editor without saving it (F5): the editor asks, the shell plays
// a copy of the level in the same window and comes back to the editor, which it leaves as
// it was.

#include <optional>

#include "editor/ops/editor_state.h"
#include "level/level.h"

struct PlayHereRequest {
    std::optional<GridPos> start;  // Shift+F5: the cell to start on; none: the level's start
};

// The level to play: a copy of the one being edited, its start moved to `request.start` when
// there is one (facing the same way). The editor's own level is not touched.
Level level_to_play_here(const EditorState& state, const PlayHereRequest& request);
