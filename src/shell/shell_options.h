#pragma once
// The game's command line, read once at start-up and kept for every screen that needs it:
//   tovekin [LEVEL] [--server URL]
// LEVEL opens the editor on that file first (arguments after it are ignored, as ever);
// --server names a community server, which adds its list to the level select and is where
// the editor publishes.

#include <optional>
#include <span>
#include <string>

#include "files/error.h"

struct ShellOptions {
    std::optional<std::string> level_path;
    std::optional<std::string> server;  // a normal_server_url
};

// `args` as the program's arguments, element 0 the program itself. InvalidCmdLine for
// --server without an address, InvalidUrl for an address that is not http:// or https://.
Result<ShellOptions> read_shell_options(std::span<const std::string> args);
