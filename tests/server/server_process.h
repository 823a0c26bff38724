#pragma once
// A real tovekin-server for the tests: started on 127.0.0.1 with a free port and a fresh
// temporary data folder (and, when TOVEKIN_TEST_POSTGRES names a PostgreSQL server, a
// fresh database of its own there), stopped with SIGTERM at the end.

#include <httplib.h>
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// The database URL the tests use: a file in `data_dir`, or a new PostgreSQL database.
std::string fresh_database_url(const std::string& data_dir);

struct ServerProcess {
    TempDir data;
    std::string database_url;
    pid_t pid = -1;
    int port = 0;
    std::string stderr_path;

    // serve with these extra options; fails the test when it does not start.
    explicit ServerProcess(std::vector<std::string> options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Sends SIGTERM and waits; the exit status.
    int stop();
    httplib::Client client() const;
};

// A run of the program to its end: exit status and what it printed.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};
ProgramRun run_server_program(const std::vector<std::string>& arguments, int timeout_seconds = 20);

// Shorthands for the tests' requests.
struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    nlohmann::json json() const;
    std::string header(const std::string& name) const;
};

Answer get(const ServerProcess& server, const std::string& path, const std::string& token = "");
Answer send(const ServerProcess& server, const std::string& method, const std::string& path,
            const std::string& body, const std::string& token = "");

// Sends the bytes on a new connection to 127.0.0.1:port and reads until the server closes
// it (or `timeout_seconds` pass); what came back.
std::string raw_exchange(int port, const std::string& request, int timeout_seconds = 10);

// A new author: name and token.
struct TestAuthor {
    int64_t id = 0;
    std::string name;
    std::string token;
};
TestAuthor new_author(const ServerProcess& server, const std::string& name);

// A small level the player wins by walking right along a floor to the finish `length`
// cells away; each length gives other canonical bytes.
std::string walk_level(int length, const std::string& character = "nibly");
// Its upload body.
std::string upload_body(const std::string& title, const std::string& level,
                        const std::optional<std::string>& replay = std::nullopt);

// Sends a new level as `author`: its id once accepted (202), else 0 with a test failure.
int64_t new_level(const ServerProcess& server, const TestAuthor& author, const std::string& title,
                  const std::string& level,
                  const std::optional<std::string>& replay = std::nullopt);
// The level's address under the API, with `part` ("/file", "/clears", ...) after it.
std::string level_path(int64_t id, const std::string& part = "");

// Polls the level (as its author) until its newest version's status is not queued or
// proving; the last detail seen.
nlohmann::json wait_for_proof(const ServerProcess& server, int64_t id, const std::string& token,
                              int timeout_seconds = 60);
