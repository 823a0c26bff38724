#pragma once
// Reading a LEVEL argument for check and fmt, with the line they print when it fails.

#include <expected>
#include <string>
#include <string_view>

#include "level/level.h"

// The level, or the line "LEVEL: error: Name", with " at line L, column C" (counted from 1,
// columns in bytes) where the reader stopped inside the document.
std::expected<ParsedLevel, std::string> read_level_arg(std::string_view arg);
