#pragma once

#include "editor/ops/editor_state.h"
#include "files/error.h"

// Writes the edited level to the editor's file (a safe save: the old file stays whole if
// anything fails), and in the browser to the page's storage as well (level_store.h). Saving the
// same state twice gives the same bytes. A level whose document is longer than the game reads
// (MAX_LEVEL_FILE_BYTES) is refused with FileTooBig and nothing is written.
Result<void> save_editor_level(const EditorState& state);

// Whether a failed save ends the editor: only running out of memory does. After any other
// failure the old file is whole, and the author can go on and save again.
inline bool save_failure_ends_editor(Error error) {
    return error == Error::OutOfMemory;
}

// Keeps what a save said for the author's view: "saved", or the error's name.
void note_save(EditorState& state, const Result<void>& saved);
