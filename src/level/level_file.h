#pragma once
// Reading a level file from disk: whole, at most MAX_LEVEL_FILE_BYTES, with operating-
// system failures reported by name.

#include <cstddef>
#include <string>

#include "files/error.h"
#include "level/level.h"

constexpr size_t MAX_LEVEL_FILE_BYTES = 1048576;

// The file's bytes, or FileNotFound, AccessDenied, IsDir, NotDir, NameTooLong,
// BadPathName, NoDevice, FileTooBig, OutOfMemory or Unexpected.
Result<std::string> read_level_file(const std::string& path);

// read_level_file, then read_level.
Result<ParsedLevel> load_level_file(const std::string& path);
