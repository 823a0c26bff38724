#pragma once

#include <string>

#include "editor/ops/editor_state.h"
#include "files/error.h"

// The editor's state for the level file at `path`: a new level when the file does not
// exist, else the file's level; any other failure of reading it is returned.
Result<EditorState> open_editor(const std::string& path);
