#pragma once
// Levels the page asks the editor to open: a new one, or a file's bytes (a file chosen or
// dropped, or a level kept in the browser's storage). The page calls in between frames; the
// next frame opens the editor.

#include <optional>
#include <string>

#include "editor/ops/editor_state.h"
#include "files/error.h"

extern "C" {
// Keeps the request for the next frame; a later one replaces it. `name` is the level's file
// name (UTF-8). `bytes` are the file's first bytes, at most tovekin_level_bytes_wanted of
// them; with `is_new` set they are ignored and the level is a new one.
void tovekin_edit_level(const char* name, const char* bytes, size_t size, int is_new);
}

struct LevelToEdit {
    std::string name;
    std::optional<std::string> bytes;  // none: a new level
};

// The request made since the last call, if any (OutOfMemory if it could not be kept).
std::optional<Result<LevelToEdit>> take_level_to_edit();

// Where the editor keeps a level named `name` in the page's memory: its own folder, under
// the name with anything that would leave that folder replaced.
std::string edited_level_path(const std::string& name);

// The editor on the level: a file's bytes are put at its path in the page's memory and read
// from there as the desktop's editor reads its file (a file the reader refuses gives its
// error); a new level's path is cleared of any file an earlier level left there.
Result<EditorState> open_level_to_edit(const LevelToEdit& level);
