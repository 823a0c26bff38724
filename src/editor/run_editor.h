#pragma once
// The level editor's own frame loop in the game window.

#include <string>

#include "files/error.h"
#include "render/assets.h"

// Edits the level file at `path` until Tab is pressed.
Result<void> run_editor(const std::string& path, const Assets& assets);
