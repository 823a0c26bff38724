#pragma once

#include "editor/editor_state.h"
#include "files/error.h"

// Writes the edited level to the editor's file (a safe save: the old file stays whole if
// anything fails). Saving the same state twice gives the same bytes.
Result<void> save_editor_level(const EditorState& state);
