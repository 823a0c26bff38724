#pragma once
// The strict level reader: exactly the documents of the level format, nothing else.

#include <cstddef>
#include <string_view>

#include "files/error.h"
#include "level/level.h"

// Reads one whole document. On failure nothing of the level survives; only the first
// violation's kind is returned. When `error_offset` is given, it receives the byte offset
// at which the reader stopped (for the level tool's messages).
Result<ParsedLevel> read_level(std::string_view bytes, size_t* error_offset = nullptr);
