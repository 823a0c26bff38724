// Two servers that prove nothing and three workers on one PostgreSQL database: uploads
// sent to either server are each proven exactly once, none is lost, though one worker is
// killed part way.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "service_client.h"
#include "service_process.h"
#include "test_postgres.h"

using namespace std::literals;

namespace {

constexpr int SERVERS = 2;
constexpr int WORKERS = 3;
constexpr int AUTHORS = 6;  // each may have ten proofs queued at once
constexpr int WALKS = 30;

// A worker whose standard error goes to `log`: exec keeps its process id, so a signal
// sent to it reaches the worker itself.
std::expected<ServiceProcess, std::string> logged_worker(const std::string& database,
                                                         const std::string& log) {
    return start_process("/bin/sh", {"-c", "exec \"$0\" worker --database \"$1\" 2>>\"$2\"",
                                     TOVEKIN_SERVER, database, log});
}

// (level, version) -> proofs each worker's log says it finished.
std::map<std::pair<int64_t, int64_t>, int> proofs_logged(const std::string& log) {
    std::ifstream in(log);
    std::map<std::pair<int64_t, int64_t>, int> found;
    static const std::regex line(R"(: level (\d+) version (\d+): (proven|unproven|impossible)$)");
    std::string text;
    while (std::getline(in, text)) {
        std::smatch match;
        if (std::regex_search(text, match, line))
            ++found[{std::stoll(match[1]), std::stoll(match[2])}];
    }
    return found;
}

TEST(ScaleOut, EveryUploadToEitherServerIsProvenOnceThoughAWorkerIsKilled) {
    const std::optional<std::string> admin = test_postgres_admin_url();
    if (!admin) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
    const Result<std::string> database = create_test_database(*admin);
    ASSERT_TRUE(database.has_value());
    ScratchDir dir;

    // Started at once, so they make the schema together.
    std::vector<ServiceProcess> servers;
    for (int i = 0; i < SERVERS; ++i) {
        auto started = start_process(TOVEKIN_SERVER, serve_arguments(*database, dir.path, 0));
        ASSERT_TRUE(started.has_value()) << started.error();
        servers.push_back(std::move(*started));
    }
    for (ServiceProcess& server : servers) {
        auto listening = await_listening(std::move(server));
        ASSERT_TRUE(listening.has_value()) << listening.error();
        server = std::move(*listening);
    }
    std::vector<std::string> logs;
    std::vector<ServiceProcess> workers;
    for (int i = 0; i < WORKERS; ++i) {
        logs.push_back(dir.path + "/worker-" + std::to_string(i) + ".log");
        auto worker = logged_worker(*database, logs.back());
        ASSERT_TRUE(worker.has_value()) << worker.error();
        workers.push_back(std::move(*worker));
    }

    std::vector<httplib::Client> clients;
    for (int i = 0; i < SERVERS; ++i)
        clients.push_back(loopback_client(servers[size_t(i)].port));
    std::vector<ClientAuthor> authors;
    for (int i = 0; i < AUTHORS; ++i)
        authors.push_back(
            *create_author(clients[size_t(i % SERVERS)], "author " + std::to_string(i)));

    // Searches of the game's levels (changed in a dialogue line) and quick small ones.
    std::vector<std::string> levels;
    for (const BuiltInLevel& level : built_in_levels())
        if (std::optional<std::string> variant = level_variant(level.text, 1))
            levels.push_back(std::move(*variant));
    for (int i = 0; i < WALKS; ++i)
        levels.push_back(walk_level(i * 7));
    std::vector<int64_t> acknowledged;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Reply reply =
            call(clients[i % SERVERS], "POST", "/api/levels",
                 upload_body("level " + std::to_string(i), levels[i]), authors[i % AUTHORS].token);
        ASSERT_EQ(reply.status, 202) << i << ": " << reply.body;
        acknowledged.push_back(reply.json().value("id", int64_t(0)));
    }

    // The first worker killed while it holds a proof.
    const std::string mine =
        "SELECT COUNT(*) FROM jobs WHERE state = 'proving' AND worker LIKE '%:" +
        std::to_string(workers[0].pid) + ":%'";
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (query_count(*database, mine) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_GT(query_count(*database, mine), 0) << "the first worker never took a proof";
    EXPECT_EQ(stop_process(workers[0], SIGKILL), 128 + SIGKILL);

    const auto done_by = std::chrono::steady_clock::now() + 240s;
    while (query_count(*database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'") != 0 &&
           std::chrono::steady_clock::now() < done_by)
        std::this_thread::sleep_for(200ms);
    ASSERT_EQ(query_count(*database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'"), 0);

    // Each upload stored once and proven, seen alike by both servers.
    EXPECT_EQ(query_count(*database, "SELECT COUNT(*) FROM levels"), int64_t(acknowledged.size()));
    EXPECT_EQ(query_count(*database, "SELECT COUNT(*) FROM level_versions WHERE status = 'proven'"),
              int64_t(acknowledged.size()));
    // Page by page, every level once: the order must not change between pages.
    std::vector<int64_t> expected = acknowledged;
    std::ranges::sort(expected);
    for (httplib::Client& client : clients) {
        std::vector<int64_t> listed;
        std::string page = "/api/levels?sort=new";
        for (int pages = 0; pages < 10; ++pages) {
            const nlohmann::json answer = call(client, "GET", page).json();
            ASSERT_TRUE(answer.is_object() && answer["levels"].is_array()) << answer.dump();
            for (const nlohmann::json& level : answer["levels"])
                listed.push_back(level.value("id", int64_t(0)));
            if (answer["next"].is_null()) break;
            page = "/api/levels?sort=new&page=" + answer["next"].dump();
        }
        std::ranges::sort(listed);
        EXPECT_EQ(listed, expected);
    }
    // Proven once: only the killed worker may have said so of a proof it never stored.
    std::map<std::pair<int64_t, int64_t>, int> total, killed = proofs_logged(logs[0]);
    for (const std::string& log : logs)
        for (const auto& [job, count] : proofs_logged(log))
            total[job] += count;
    for (const int64_t id : acknowledged) {
        const int count = total[{id, 1}];
        EXPECT_TRUE(count == 1 || (count == 2 && killed[{id, 1}] == 1))
            << "level " << id << " proven " << count << " times";
    }
    EXPECT_EQ(inconsistencies(*database), std::vector<std::string>{});
}

}  // namespace
