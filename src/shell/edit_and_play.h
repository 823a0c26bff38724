#pragma once
// Started with a path: the editor on that file, then the saved file played at once.

#include <string>

#include "files/error.h"
#include "render/assets.h"

Result<void> run_edit_and_play(const std::string& path, const Assets& assets);
