#pragma once
// The level writer: one compact document, fixed to the byte.

#include <string>

#include "files/error.h"
#include "files/file_ops.h"
#include "level/level.h"

// The canonical bytes of a level document.
std::string level_document(const Level& level);

// Saves the level at `path`. The document goes to a new file beside it, reaches the disk,
// and then replaces the old file in one rename, so a failed save leaves the previous file
// whole and no temporary file behind.
Result<void> write_level(const std::string& path, const Level& level);

// The same through the given file operations (tests make single steps fail).
Result<void> write_level(const std::string& path, const Level& level, const FileOps& ops);
