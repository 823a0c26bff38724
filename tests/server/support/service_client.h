#pragma once
// The service's clients as the end-to-end, scale and soak tests play them: HTTP over
// loopback to a tovekin-server under test, each client from an address of its own in
// 127.0.0.0/8 (as real clients come from their own addresses, so the per-address rate
// limits treat them as they would treat people), and the levels they send.

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

// A folder under the system's temporary folder, removed with what it holds.
struct ScratchDir {
    std::string path;
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

// The backends the tests run on: SQLite always, PostgreSQL when TOVEKIN_TEST_POSTGRES names
// a server.
enum class Backend : uint8_t { Sqlite, Postgres };
const char* backend_name(Backend backend);
bool backend_available(Backend backend);
// A fresh, empty database: a file in `dir`, or a new database in the test cluster.
std::string fresh_database(Backend backend, const std::string& dir);

// The n-th client's own address, 127.1.x.y, never 127.0.0.1.
std::string client_address(int n);

// A client of the server on 127.0.0.1:`port`, sending from `source` when given.
httplib::Client loopback_client(int port, const std::string& source = "");
// A bare TCP connection to 127.0.0.1:`port` from the loopback address `source`, for
// requests sent byte by byte; -1 (with a test failure) when it cannot connect.
int loopback_socket(int port, const std::string& source);
// Asks `done` every 20 ms until it holds (true) or `patience` ran out (false).
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds patience);

struct Reply {
    int status = 0;  // 0 when no answer came (the connection failed)
    std::string body;
    httplib::Headers headers;
    nlohmann::json json() const;  // null when the body is not JSON
    std::string header(const std::string& name) const;
};

Reply call(httplib::Client& client, std::string_view method, const std::string& path,
           const std::string& body = "", const std::string& token = "");

struct ClientAuthor {
    int64_t id = 0;
    std::string name;
    std::string token;
};
// A new author; nullopt (with a test failure) when the server refused.
std::optional<ClientAuthor> create_author(httplib::Client& client, const std::string& name);

std::string upload_body(const std::string& title, const std::string& level,
                        const std::optional<std::string>& replay = std::nullopt);

// Asks for the level (as its author) until its newest version is neither queued nor
// proving, or `patience` ran out; the last detail seen (null when none came).
nlohmann::json await_proof(httplib::Client& client, int64_t id, const std::string& token,
                           std::chrono::seconds patience);

// The game's own levels with the replays that win them.
struct BuiltInLevel {
    std::string name;  // "01-meadow"
    std::string text;
    std::string replay;
};
const std::vector<BuiltInLevel>& built_in_levels();

// `text` with the letters of its first dialogue line (at the start, else at the finish) replaced by
// a code for `n`: other canonical bytes, the same play (every line is as long as before), so its
// replay still wins it.
// nullopt for a level without dialogue.
std::optional<std::string> level_variant(const std::string& text, int n);
// `text` with a finish dialogue line of its own that names `n` in its letters, after the
// lines it has: other canonical bytes for any level, and the same search, since the line
// is shown only once the level is won.
std::string finish_line_variant(const std::string& text, int n);

// A small level won by walking right along a floor: `n` picks one of thousands of
// distinct ones (20,480). Each wins with walk_replay().
std::string walk_level(int n);
std::string walk_replay();

// A level whose player is boxed in by solid walls, far from its finish.
std::string walled_in_level();

// The rules the stored state keeps whatever happened to the processes that wrote it, each
// with the rows that break it: none is a consistent database.
std::vector<std::string> inconsistencies(const std::string& database_url);

// One statement's rows, on the database the server uses; fails the test on an error.
DbRows query(const std::string& database_url, std::string_view sql);
int64_t query_count(const std::string& database_url, std::string_view sql);
