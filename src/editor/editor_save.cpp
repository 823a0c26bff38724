/*
 * Writes the level to the state's own path; marking it saved is the caller's part.
 */
#include "editor/editor_save.h"

#include "level/write_level.h"

Result<void> save_editor_level(const EditorState& state) {
    return write_level(state.path, state.level);
}
