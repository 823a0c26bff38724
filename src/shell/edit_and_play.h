#pragma once
// Started with a path: the editor on that file, then the saved file played at once.

#include "files/error.h"
#include "render/assets.h"
#include "shell/shell_options.h"

// `options.level_path` is the editor's file; with `options.server` the level select that
// follows has the server's community list, and the editor publishes there (Ctrl+U).
Result<void> run_edit_and_play(const ShellOptions& options, const Assets& assets);
