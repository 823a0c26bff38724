#pragma once
// Level files handed over by the page (dropped on it or chosen with its file button).
// The page calls in between frames; the next frame puts the level in play.

#include <optional>
#include <string>

#include "files/error.h"

extern "C" {
// The most bytes of a file the page needs to hand over: one past the size limit, so that
// a bigger file is still told apart.
size_t tovekin_level_bytes_wanted();
// Keeps a copy of a file's first bytes for the next frame; a later file replaces it.
void tovekin_drop_level(const char* bytes, size_t size);
}

// The bytes handed over since the last call, if any (OutOfMemory if they could not be
// kept).
std::optional<Result<std::string>> take_dropped_level();
