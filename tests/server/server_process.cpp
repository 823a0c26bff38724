/*
 * Runs the server program as a child process and exchanges HTTP requests with it over loopback.
 * Starting a server makes its temporary folder and database first, forks the program with its
 * output sent to files, then polls the stdout file for the port the program chose, which later
 * requests use. Waits on the child and for a proof poll against a deadline. Startup, request and
 * proof-wait problems are recorded as test failures without throwing, so the caller goes on with
 * an empty or fallback value.
 */
#include "server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "db/db.h"

namespace {

// A file that does not exist reads as an empty string, so the startup loop may call this before
// the child has created its output file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Starts the program with stdout and stderr into files; its pid.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& out_path,
            const std::string& err_path) {
    // The pointers lead into `program` and `copies`, so both must stay alive and unresized until
    // execv. Everything is built before fork, which leaves the child only system calls to make.
    std::vector<char*> argv;
    std::string program = TOVEKIN_SERVER;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    return pid;
}

// Waits for the child up to `seconds`; its status, or -1 when it still runs.
int wait_exit(pid_t pid, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // With WNOHANG the call gives 0 while the child runs. Death by signal is reported as the
        // shell does: SIGKILL, 9, becomes 137. A returned status means the child is reaped and its
        // pid may be reused, so it must not be signalled afterwards.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is still running and not reaped here; the caller has to kill it and wait again.
    return -1;
}

// Together with the process id this keeps names apart, both within one test program and between
// programs running at once.
std::atomic<int> databases_made = 0;

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tovekin-server-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, hence the writable buffer.
    path = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored; a filesystem exception leaving a destructor
    // would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string fresh_database_url(const std::string& data_dir) {
    const char* admin = std::getenv("TOVEKIN_TEST_POSTGRES");
    // A variable set to nothing counts as unset.
    if (admin == nullptr || *admin == '\0') return "sqlite:" + data_dir + "/tovekin.db";
    // postgresql://USER@HOST:PORT/DB: a new database beside the admin's.
    const std::string admin_url = admin;
    const std::string name =
        "tovekin_test_" + std::to_string(getpid()) + "_" + std::to_string(databases_made++);
    Result<Db> db = db_open(admin_url);
    if (!db) {
        ADD_FAILURE() << "cannot reach TOVEKIN_TEST_POSTGRES=" << admin_url;
        return "sqlite:" + data_dir + "/tovekin.db";
    }
    // The name is made here of letters, digits and '_' only.
    if (!db_exec(*db, "CREATE DATABASE " + name)) ADD_FAILURE() << "cannot create " << name;
    const size_t slash = admin_url.rfind('/');
    return admin_url.substr(0, slash + 1) + name;
}

ServerProcess::ServerProcess(std::vector<std::string> options) {
    database_url = fresh_database_url(data.path);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    std::vector<std::string> arguments = {"serve",      "--listen", "127.0.0.1:0",
                                          "--data",     data.path,  "--database",
                                          database_url, "--web",    data.path + "/web"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const std::string out_path = data.path + "/stdout";
    stderr_path = data.path + "/stderr";
    pid = spawn(arguments, out_path, stderr_path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        const std::string out = read_file(out_path);
        const size_t at = out.find("listening on http://127.0.0.1:");
        // The newline must be there too, because the file can be read in the middle of a write:
        // "54" of an unfinished "54321" would otherwise pass for the port.
        if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
            port =
                std::atoi(out.c_str() + at + std::string("listening on http://127.0.0.1:").size());
            return;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // The child has ended and been reaped, so the destructor must not signal this pid.
            // After a plain timeout the pid is kept, and the destructor stops the child.
            pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the server did not start: " << read_file(stderr_path);
}

ServerProcess::~ServerProcess() {
    // Runs before the members are destroyed, so the server is stopped before its data folder is
    // removed.
    if (pid > 0) stop();
}

int ServerProcess::stop() {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    int status = wait_exit(pid, 30);
    // No exit within 30 seconds of SIGTERM: the child is killed, and the status is then normally
    // 137.
    if (status < 0) {
        kill(pid, SIGKILL);
        status = wait_exit(pid, 5);
    }
    pid = -1;
    return status;
}

httplib::Client ServerProcess::client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    return client;
}

ProgramRun run_server_program(const std::vector<std::string>& arguments, int timeout_seconds) {
    TempDir files;
    ProgramRun run;
    const pid_t pid = spawn(arguments, files.path + "/out", files.path + "/err");
    run.status = wait_exit(pid, timeout_seconds);
    if (run.status < 0) {
        kill(pid, SIGKILL);
        // Only reaps the child; its result is dropped so that a status of -1 still tells the
        // caller the run timed out.
        wait_exit(pid, 5);
    }
    run.out = read_file(files.path + "/out");
    run.err = read_file(files.path + "/err");
    return run;
}

nlohmann::json Answer::json() const {
    // Exceptions are off: a body that is not JSON gives a discarded value, for which is_object()
    // is false.
    return nlohmann::json::parse(body, nullptr, false);
}

std::string Answer::header(const std::string& name) const {
    // HTTP header names ignore case. The first match wins, and a missing header looks the same as
    // an empty one.
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return "";
}

Answer send(const ServerProcess& server, const std::string& method, const std::string& path,
            const std::string& body, const std::string& token) {
    httplib::Client client = server.client();
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // A GET drops `body`, and any method not named here goes out as POST.
    httplib::Result result =
        method == "GET"      ? client.Get(path, headers)
        : method == "DELETE" ? client.Delete(path, headers, body, "application/json")
        : method == "PUT"    ? client.Put(path, headers, body, "application/json")
                             : client.Post(path, headers, body, "application/json");
    Answer answer;
    if (!result) {
        ADD_FAILURE() << method << " " << path << ": no answer ("
                      << httplib::to_string(result.error()) << ")";
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.headers = result->headers;
    return answer;
}

Answer get(const ServerProcess& server, const std::string& path, const std::string& token) {
    return send(server, "GET", path, "", token);
}

std::string raw_exchange(int port, const std::string& request, int timeout_seconds) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // The request must go out in a single write; if that or the connection fails, the answer is
    // empty and no test failure is recorded.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        write(fd, request.data(), request.size()) == ssize_t(request.size())) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
        char buffer[4096];
        while (std::chrono::steady_clock::now() < end) {
            pollfd wait{fd, POLLIN, 0};
            // Waiting in slices of 100 ms lets the deadline be checked while the server is silent.
            // At the deadline, the bytes received so far are returned.
            if (poll(&wait, 1, 100) <= 0) continue;
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            answer.append(buffer, size_t(got));
        }
    }
    close(fd);
    return answer;
}

TestAuthor new_author(const ServerProcess& server, const std::string& name) {
    const Answer answer =
        send(server, "POST", "/api/authors", nlohmann::json{{"name", name}}.dump());
    EXPECT_EQ(answer.status, 201) << answer.body;
    const nlohmann::json json = answer.json();
    // The default author has an empty token, so send() leaves out the Authorization header for it.
    if (!json.is_object() || !json.contains("token")) return {};
    return {json["author"].get<int64_t>(), json["name"].get<std::string>(),
            json["token"].get<std::string>()};
}

int64_t new_level(const ServerProcess& server, const TestAuthor& author, const std::string& title,
                  const std::string& level, const std::optional<std::string>& replay) {
    const Answer sent =
        send(server, "POST", "/api/levels", upload_body(title, level, replay), author.token);
    EXPECT_EQ(sent.status, 202) << sent.body;
    return sent.status == 202 ? sent.json().value("id", int64_t(0)) : 0;
}

std::string level_path(int64_t id, const std::string& part) {
    return "/api/levels/" + std::to_string(id) + part;
}

std::string walk_level(int length, const std::string& character) {
    // For length 3 the grid is 3 rows by 5 columns: grass along row 2, air above, start at column
    // 0, finish at column 3 and one spare column behind it.
    const int cols = length + 2;
    nlohmann::json tiles = nlohmann::json::array();
    for (int row = 0; row < 3; ++row) {
        nlohmann::json line = nlohmann::json::array();
        for (int col = 0; col < cols; ++col)
            line.push_back(row == 2 ? "grass" : "air");
        tiles.push_back(line);
    }
    const nlohmann::json level = {
        {"tiles", tiles},
        {"start", {{"row", 1}, {"col", 0}}},
        {"start_facing", "right"},
        {"finish", {{{"row", 1}, {"col", length}}}},
        {"carrots", nlohmann::json::array()},
        {"enemies", nlohmann::json::array()},
        {"start_dialogue", nlohmann::json::array()},
        {"finish_dialogue", nlohmann::json::array()},
        {"is_final_level", false},
        {"player_type", character},
        {"timed_spawns", nlohmann::json::array()},
        {"timer", nullptr},
    };
    return level.dump(2);  // not the canonical spelling: the server writes that
}

std::string upload_body(const std::string& title, const std::string& level,
                        const std::optional<std::string>& replay) {
    nlohmann::json body = {{"title", title}, {"level", level}};
    body["replay"] = replay ? nlohmann::json(*replay) : nlohmann::json(nullptr);
    return body.dump();
}

nlohmann::json wait_for_proof(const ServerProcess& server, int64_t id, const std::string& token,
                              int timeout_seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    nlohmann::json detail;
    while (std::chrono::steady_clock::now() < end) {
        detail = get(server, level_path(id), token).json();
        // A pending version decides when there is one: a level marked proven whose pending version
        // is queued keeps the loop waiting. The whole detail is returned, not just that part.
        const nlohmann::json& newest = detail.contains("pending") && detail["pending"].is_object()
                                           ? detail["pending"]
                                           : detail;
        const std::string status = newest.value("status", "");
        // Any other status ends the wait, a missing one included, so callers must check which one
        // they got.
        if (status != "queued" && status != "proving") return detail;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "level " << id << " was not proven in time: " << detail.dump();
    return detail;
}
