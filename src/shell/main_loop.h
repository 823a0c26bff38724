#pragma once

#include <functional>

#include "files/error.h"
#include "render/assets.h"
#include "shell/shell_state.h"

// Work between two frames, with the state the next frame starts from.
using BetweenFrames = std::function<void(const ShellState&)>;

// Runs frames until the window system asks the window to close (success; not while the
// editor runs) or a frame fails.
// `between_frames`, when given, runs after each frame is shown and before the next.
Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames = {});
