#pragma once
// The game's command line: `tovekin [LEVEL_FILE] [--server URL]`. With a level file the
// editor runs first on it; with a server the community service is reached there (the
// editor publishes to it). Further arguments are ignored, as they always were.

#include <optional>
#include <span>
#include <string>

#include "files/error.h"

struct GameOptions {
    std::optional<std::string> level_path;
    std::string server;  // a normal_server_url; empty without --server
};

// `args` without the program's name. InvalidCmdLine for --server without its address,
// InvalidUrl for an address that is not an http or https server's.
Result<GameOptions> parse_game_options(std::span<const std::string> args);
