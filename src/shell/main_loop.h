#pragma once

#include "level/error.h"
#include "render/assets.h"
#include "shell/shell_state.h"

// Runs frames until the window system asks the window to close (success) or a frame fails.
Result<void> run_main_loop(ShellState& shell, const Assets& assets);
