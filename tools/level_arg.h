#pragma once
// A level argument: a file path, or @N for catalogue entry N.

#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"

// The catalogue index of "@N", or nothing when `arg` is not of that form.
std::optional<size_t> catalogue_index(std::string_view arg);

// The document's bytes: the catalogue entry, or the file read as the game reads it.
Result<std::string> level_arg_bytes(std::string_view arg);
