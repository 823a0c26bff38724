/*
 * Both builders go through editor_state_for, which makes the grid rectangular.
 */
#include "editor/ops/editor_state.h"

#include <algorithm>
#include <utility>

EditorState new_editor_state(std::string path) {
    Level level;
    level.tiles.assign(12, TileRow(12, TileKind::air));
    EditorState state = editor_state_for(std::move(path), std::move(level));
    // Takes back the mark_saved done in editor_state_for, so has_unsaved_changes is true from the
    // start.
    state.saved_version.reset();  // no file holds it yet
    return state;
}

EditorState editor_state_for(std::string path, Level level) {
    // Starting at 1 gives even an empty grid one cell; rows of 3, 0 and 5 cells all become 5 wide.
    size_t width = 1;
    for (const TileRow& row : level.tiles)
        width = std::max(width, row.size());
    if (level.tiles.empty()) level.tiles.emplace_back();
    for (TileRow& row : level.tiles)
        row.resize(width, TileKind::air);
    EditorState state;
    state.path = std::move(path);
    state.level = std::move(level);
    mark_saved(state);
    return state;
}
