/*
 * Turns a path into editor state, passing on load errors so an unreadable file never opens as a
 * blank level.
 */
#include "editor/ops/editor_open.h"

#include <utility>

#include "level/level_file.h"

Result<EditorState> open_editor(const std::string& path) {
    Result<ParsedLevel> level = load_level_file(path);
    if (level) return editor_state_for(path, std::move(*level));
    if (level.error() == Error::FileNotFound) return new_editor_state(path);
    return std::unexpected(level.error());
}
