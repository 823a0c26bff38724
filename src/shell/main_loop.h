#pragma once

#include <functional>

#include "level/error.h"
#include "render/assets.h"
#include "shell/shell_state.h"

// Runs frames until the window system asks the window to close (success) or a frame fails.
// `after_first_frame`, when given, runs once, after the first frame is shown.
Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const std::function<void()>& after_first_frame = {});
