/*
 * Walks the arguments once, stopping at the first error.
 */
#include "shell/shell_options.h"

#include <string_view>

#include "net/http_url.h"

namespace {

constexpr std::string_view SERVER_OPTION = "--server";

}  // namespace

Result<ShellOptions> read_shell_options(std::span<const std::string> args) {
    ShellOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == SERVER_OPTION) {
            if (i + 1 >= args.size()) return std::unexpected(Error::InvalidCmdLine);
            // The increment steps over the address, so that it is not taken for the level path. A
            // repeated --server replaces the earlier address.
            Result<std::string> server = normal_server_url(args[++i]);
            if (!server) return std::unexpected(server.error());
            options.server = std::move(*server);
        } else if (!options.level_path) {
            options.level_path = args[i];
        }
    }
    return options;
}
