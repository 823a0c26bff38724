/*
 * Turns the argument list into ServerOptions, or into one line that says what is wrong. The
 * command word is looked up first and decides which options may follow; each option then takes the
 * next argument as its value, which is checked and stored. Defaults that depend on other options
 * are filled in last. Parsing opens no file and reads no environment: the caller passes in the
 * data folder, which default_data_dir can work out.
 */
#include "server_options.h"

#include <charconv>
#include <cstdlib>

// The defaults in this text are written by hand, so a change to DEFAULT_WORKERS, DEFAULT_LISTEN or
// the like must be made here too. The header's extern declaration gives this const pointer
// external linkage; without it other files could not link to it.
const char* const SERVER_USAGE =
    "usage: tovekin-server COMMAND [OPTION...]\n"
    "\n"
    "commands:\n"
    "  serve     answer the community API and serve the page; prove uploads with workers\n"
    "  worker    prove queued uploads, sharing the database with the servers\n"
    "  reprove   queue a new proof of every listed level (after the simulation changed)\n"
    "  --help    print this\n"
    "\n"
    "options:\n"
    "  --listen HOST:PORT         serve: the address (default 127.0.0.1:8480; port 0 picks\n"
    "                             a free one; [::1]:PORT for IPv6)\n"
    "  --data DIR                 the data folder (default $XDG_DATA_HOME/tovekin-server,\n"
    "                             else ~/.local/share/tovekin-server)\n"
    "  --database URL             sqlite:PATH or postgresql://USER@HOST:PORT/NAME\n"
    "                             (default sqlite:DATA/tovekin.db)\n"
    "  --web DIR                  serve: the page's folder (default dist/web)\n"
    "  --workers N                serve: proof workers (default 2; 0 proves nothing)\n"
    "  --http-threads N           serve: requests answered at once (default 32)\n"
    "  --request-deadline S       serve: a connection that has not sent a whole request\n"
    "                             S seconds after it opened or after its last one is cut\n"
    "                             (default 30)\n"
    "  --uploads-per-day N        serve: each author's uploads and updates in 24 hours\n"
    "                             (default 100)\n"
    "  --operator-token-file FILE serve: the operator's token, first line of FILE\n"
    "  --trusted-proxy ADDRESS    serve: a reverse proxy whose X-Forwarded-For names the\n"
    "                             client (for the rate limits); may be given again\n"
    "\n"
    "serve prints \"listening on http://HOST:PORT\" once it answers. Ctrl+C or SIGTERM\n"
    "stops it: it finishes the requests it has, stops its workers and their proofs.\n";

namespace {

struct CommandName {
    std::string_view name;
    ServerCommand command;
};
// Names are matched whole and by case. Several names may lead to one command, as with help, but a
// name should appear once, since the lookup keeps the last match.
constexpr CommandName COMMAND_NAMES[] = {
    {"serve", ServerCommand::Serve},     {"worker", ServerCommand::Worker},
    {"reprove", ServerCommand::Reprove}, {"prove", ServerCommand::Prove},
    {"--help", ServerCommand::Help},     {"-h", ServerCommand::Help},
    {"help", ServerCommand::Help}};

// Reads a whole decimal number from 0 to max, both included. Empty text, a leading space or plus
// sign, trailing characters as in "8x", negative numbers and overflow all give nullopt.
std::optional<int> parse_count(std::string_view text, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// Which commands take which options.
bool takes(ServerCommand command, std::string_view option) {
    // These two go with each command that reaches the option loop, since they settle which
    // database is used. The rest belong to serve, so "worker --web x" is refused.
    if (option == "--database" || option == "--data") return true;
    return command == ServerCommand::Serve;
}

}  // namespace

std::optional<ListenAddress> parse_listen_address(std::string_view text) {
    ListenAddress address;
    std::string_view port;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        // The bracket must be followed by a colon. The size test comes first, so "[::1]" with
        // nothing after it is refused without reading past the end.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        // In "[::1]:8480" the bracket closes at index 4, so the host is the 3 characters from
        // index 1, "::1", and the port starts at index 6.
        address.host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        address.host = text.substr(0, colon);
        // Without brackets, "::1:80" would split at its last colon into "::1" and 80, which could
        // as well be one address; a colon left in the host is therefore refused.
        if (address.host.find(':') != std::string::npos) return std::nullopt;  // IPv6 needs []
        port = text.substr(colon + 1);
    }
    const std::optional<int> number = parse_count(port, 65535);
    // Both halves are required: ":8480" has no host and "localhost:" no port. Port 0 passes and
    // means any free port.
    if (address.host.empty() || !number) return std::nullopt;
    address.port = *number;
    return address;
}

// Expects the arguments without the program name, so the first is the command. Reading stops at
// the first mistake, and no partly filled options are returned with it.
std::expected<ServerOptions, std::string> parse_server_arguments(
    std::span<const std::string_view> arguments, std::string_view home_data) {
    ServerOptions options;
    if (arguments.empty()) return std::unexpected("missing COMMAND (try --help)");
    const CommandName* named = nullptr;
    for (const CommandName& entry : COMMAND_NAMES)
        if (entry.name == arguments[0]) named = &entry;
    if (named == nullptr)
        return std::unexpected("unknown command \"" + std::string(arguments[0]) +
                               "\" (try --help)");
    options.command = named->command;
    // These commands return before any defaults are set, so their listen address, folders and
    // database URL stay empty and must not be relied on.
    if (options.command == ServerCommand::Help || options.command == ServerCommand::Prove) {
        if (arguments.size() > 1)
            return std::unexpected("\"" + std::string(arguments[0]) + "\" takes no options");
        return options;
    }
    // Dereferenced without a check, so DEFAULT_LISTEN must always be a text that
    // parse_listen_address accepts.
    options.listen = *parse_listen_address(DEFAULT_LISTEN);
    options.web_dir = DEFAULT_WEB_DIR;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // An option known to serve but not to this command gets the same message as a misspelt
        // one. A new option needs both a name in this list and a branch below; with the name alone
        // it would land in the final else and be stored as the operator token file.
        if (!option.starts_with("--") || !takes(options.command, option) ||
            (option != "--listen" && option != "--data" && option != "--database" &&
             option != "--web" && option != "--workers" && option != "--http-threads" &&
             option != "--operator-token-file" && option != "--trusted-proxy" &&
             option != "--request-deadline" && option != "--uploads-per-day"))
            return std::unexpected("unknown option \"" + std::string(option) + "\" for " +
                                   std::string(arguments[0]) + " (try --help)");
        if (i + 1 >= arguments.size())
            return std::unexpected("option " + std::string(option) + " needs a value");
        // Whatever comes next is the value, even if it looks like an option: "--data --web" names
        // a folder "--web". The increment keeps the loop from reading it again.
        const std::string_view value = arguments[++i];
        if (option == "--listen") {
            const std::optional<ListenAddress> address = parse_listen_address(value);
            if (!address)
                return std::unexpected("--listen wants HOST:PORT, not \"" + std::string(value) +
                                       "\"");
            // Given twice, the later value replaces the earlier one, as with the other
            // single-valued options.
            options.listen = *address;
        } else if (option == "--data") {
            options.data_dir = value;
        } else if (option == "--database") {
            // Tests the scheme alone; a mistake later in the URL shows up when the database is
            // opened.
            if (!value.starts_with("sqlite:") && !value.starts_with("postgresql://") &&
                !value.starts_with("postgres://"))
                return std::unexpected("--database wants sqlite:PATH or postgresql://..., not \"" +
                                       std::string(value) + "\"");
            options.database_url = value;
        } else if (option == "--web") {
            options.web_dir = value;
        } else if (option == "--workers" || option == "--http-threads") {
            const bool workers = option == "--workers";
            const std::optional<int> count =
                parse_count(value, workers ? MAX_WORKERS : MAX_HTTP_THREADS);
            // Zero workers is a valid choice that proves nothing, but zero HTTP threads could
            // answer nobody, so the lower limits differ.
            if (!count || (!workers && *count == 0))
                return std::unexpected(std::string(option) + " wants a number from " +
                                       (workers ? "0 to " + std::to_string(MAX_WORKERS)
                                                : "1 to " + std::to_string(MAX_HTTP_THREADS)) +
                                       ", not \"" + std::string(value) + "\"");
            (workers ? options.workers : options.http_threads) = *count;
        } else if (option == "--request-deadline" || option == "--uploads-per-day") {
            const bool deadline = option == "--request-deadline";
            const int max = deadline ? MAX_REQUEST_DEADLINE_SECONDS : MAX_UPLOADS_PER_DAY;
            const std::optional<int> count = parse_count(value, max);
            // Zero is refused for both: the deadline runs from 1 to 3600 seconds and the uploads
            // from 1 to 1000000.
            if (!count || *count == 0)
                return std::unexpected(std::string(option) + " wants a number from 1 to " +
                                       std::to_string(max) + ", not \"" + std::string(value) +
                                       "\"");
            (deadline ? options.request_deadline_seconds : options.uploads_per_day) = *count;
        } else if (option == "--trusted-proxy") {
            // Repeated options add up here instead of replacing each other. The address text is
            // kept as given.
            options.trusted_proxies.emplace_back(value);
        } else {
            // What remains is --operator-token-file. The path is stored and the file is not read
            // here.
            options.operator_token_file = value;
        }
    }
    // Filled in after the loop so that the order of options does not matter. An empty --data value
    // counts as not given.
    if (options.data_dir.empty()) options.data_dir = home_data;
    if (options.database_url.empty())
        options.database_url = "sqlite:" + options.data_dir + "/tovekin.db";
    return options;
}

std::string default_data_dir() {
    // A relative or empty value is passed over, because the folder would then depend on where the
    // server was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/tovekin-server";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::string(home) + "/.local/share/tovekin-server";
    // With neither variable usable, the folder is relative to the working directory.
    return "tovekin-server-data";
}
