/*
 * Copies the edited level and replaces the copy's start when requested.
 */
#include "editor/ops/play_here.h"

Level level_to_play_here(const EditorState& state, const PlayHereRequest& request) {
    Level level = state.level;
    if (request.start) level.start = *request.start;
    return level;
}
