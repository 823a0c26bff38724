/*
 * Reads the arguments left to right and stops at the first error; a repeated --server replaces the
 * earlier one, while the first other argument stays the level path.
 */
#include "shell/game_options.h"

#include <string_view>

#include "net/http_url.h"

Result<GameOptions> parse_game_options(std::span<const std::string> args) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--server") {
            if (i + 1 == args.size()) return std::unexpected(Error::InvalidCmdLine);
            // Stepping i here keeps the address from being taken for a level path.
            Result<std::string> server = normal_server_url(args[++i]);
            if (!server) return std::unexpected(server.error());
            options.server = std::move(*server);
        } else if (!options.level_path) {
            options.level_path = args[i];
        }
    }
    return options;
}
