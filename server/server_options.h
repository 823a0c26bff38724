#pragma once
// The command line of tovekin-server, read into plain options. Pure, so tests read
// every form without starting anything.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "http/http_limits.h"
#include "service/rate_limits.h"

enum class ServerCommand : uint8_t { Serve, Worker, Reprove, Prove, Help };

constexpr std::string_view DEFAULT_LISTEN = "127.0.0.1:8480";
constexpr std::string_view DEFAULT_WEB_DIR = "dist/web";
constexpr int DEFAULT_WORKERS = 2;
constexpr int DEFAULT_HTTP_THREADS = 32;
constexpr int MAX_WORKERS = 256;
constexpr int MAX_HTTP_THREADS = 1024;
constexpr int MAX_REQUEST_DEADLINE_SECONDS = 3600;
constexpr int MAX_UPLOADS_PER_DAY = 1'000'000;

struct ListenAddress {
    std::string host;  // "127.0.0.1", "::1", "0.0.0.0" ...
    int port = 0;      // 0: any free port
};

struct ServerOptions {
    ServerCommand command = ServerCommand::Help;
    ListenAddress listen;
    std::string data_dir;
    std::string database_url;
    std::string web_dir;
    int workers = DEFAULT_WORKERS;
    int http_threads = DEFAULT_HTTP_THREADS;
    // For operators (and tests, which cannot wait 30 s or a day): the cut of a request not
    // read whole, and each author's uploads a day.
    int request_deadline_seconds = REQUEST_DEADLINE_SECONDS;
    int uploads_per_day = int(UPLOADS_PER_DAY);
    std::optional<std::string> operator_token_file;
    std::vector<std::string> trusted_proxies;
};

// HOST:PORT, [IPV6]:PORT.
std::optional<ListenAddress> parse_listen_address(std::string_view text);

// The options, or the one line to print ("unknown option --x", ...). `home_data` is the
// default data folder (from the environment: see default_data_dir).
std::expected<ServerOptions, std::string> parse_server_arguments(
    std::span<const std::string_view> arguments, std::string_view home_data);

// $XDG_DATA_HOME/tovekin-server, else $HOME/.local/share/tovekin-server, else
// ./tovekin-server-data.
std::string default_data_dir();

extern const char* const SERVER_USAGE;
