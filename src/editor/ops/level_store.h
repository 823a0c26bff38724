#pragma once
// Where a saved level document goes. On the desktop: the level file. In the browser: the
// file in the page's memory, which the game reads back to play it, and the page's own
// storage, which outlives the page.

#include <string>
#include <string_view>

#include "files/error.h"

// Replaces the level at `path` with `document`; the errors of save_file.
Result<void> store_level_document(const std::string& path, std::string_view document);
