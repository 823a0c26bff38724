// Nothing the server acknowledged is lost: uploads answered 202 outlive a kill -9 of the
// server and of every worker in the middle of their proofs, and a restart of PostgreSQL
// under a running server fails requests cleanly (503) and leaves no half-written row.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "service_client.h"
#include "service_process.h"
#include "test_postgres.h"

using namespace std::literals;

namespace {

// The first test allows this long for each upload in turn, the restart test once for the whole
// queue.
constexpr auto PROOF_PATIENCE = 180s;  // a killed worker's lease runs out first

// A failed start is recorded with ADD_FAILURE, because gtest's ASSERT macros return void and
// cannot be used in a function with a result. The caller then gets a default ServiceProcess, so it
// has to check the port before it uses the server.
ServiceProcess must_serve(const std::string& database, const std::string& dir, int workers) {
    auto started = start_server(TOVEKIN_SERVER, serve_arguments(database, dir, workers));
    if (!started) {
        ADD_FAILURE() << started.error();
        return {};
    }
    return std::move(*started);
}

class Durability : public testing::TestWithParam<Backend> {
  protected:
    // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so no test goes on
    // with an empty database string.
    void SetUp() override {
        if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        database = fresh_database(GetParam(), dir.path);
    }
    // Both servers of a test are started on this one directory and database. The fixture is built
    // anew for each test, so nothing carries over between tests or backends.
    ScratchDir dir;
    std::string database;
};

TEST_P(Durability, UploadsAcknowledgedOutliveKillNineOfTheServerAndEveryWorker) {
    ServiceProcess server = must_serve(database, dir.path, 1);
    ASSERT_GT(server.port, 0);
    // A second process that shares only the database with the server. It has to be killed as well,
    // or it could go on finishing jobs after the server is gone.
    auto worker = start_process(TOVEKIN_SERVER, worker_arguments(database));
    ASSERT_TRUE(worker.has_value()) << worker.error();
    httplib::Client client = loopback_client(server.port);
    std::vector<ClientAuthor> authors;
    for (const char* name : {"first", "second"})
        authors.push_back(*create_author(client, name));

    // Searches long enough to be cut off part way, and small levels proven at once.
    struct Sent {
        // The author pointer points into the authors vector, which must not grow once the first
        // Sent is stored, or the pointers would dangle.
        int64_t id;
        const ClientAuthor* author;
    };
    std::vector<Sent> sent;
    for (int i = 0; i < 16; ++i) {
        const ClientAuthor& author = authors[size_t(i % 2)];
        // Uploads 0 to 7 are built-in levels and 8 to 15 walk levels, all sent without a replay.
        // The authors alternate, so each of the two sends 8.
        const std::string level = i < 8 ? built_in_levels()[size_t(i)].text : walk_level(i);
        const Reply reply = call(client, "POST", "/api/levels",
                                 upload_body("kept " + std::to_string(i), level), author.token);
        ASSERT_EQ(reply.status, 202) << reply.body;
        sent.push_back({reply.json().value("id", int64_t(0)), &author});
    }
    // The kill must not come before a proof has begun, or the test would only show that queued
    // jobs survive.
    ASSERT_TRUE(wait_until(
        [&] {
            return query_count(database, "SELECT COUNT(*) FROM jobs WHERE state = 'proving'") > 0;
        },
        30s))
        << "no proof began";
    // A process ended by a signal is reported as 128 plus the signal's number, here 128 + 9 = 137.
    // Any other value means it had already ended some other way.
    EXPECT_EQ(stop_process(server, SIGKILL), 128 + SIGKILL);
    EXPECT_EQ(stop_process(*worker, SIGKILL), 128 + SIGKILL);
    // Guards the test itself: if all 16 jobs were done by now, the restart below would have
    // nothing to recover and would pass without proving anything.
    EXPECT_GT(query_count(database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'"), 0)
        << "every proof ended before the kill: nothing was cut off";

    // Same database and directory, so what the killed processes left behind is all the new server
    // has to go on. Four workers instead of one shorten the wait for the backlog.
    ServiceProcess again = must_serve(database, dir.path, 4);
    ASSERT_GT(again.port, 0);
    httplib::Client after = loopback_client(again.port);
    for (const Sent& upload : sent) {
        const nlohmann::json detail =
            await_proof(after, upload.id, upload.author->token, PROOF_PATIENCE);
        EXPECT_EQ(detail.value("status", ""), "proven") << upload.id << ": " << detail.dump();
    }
    // Equal counts show that recovery neither lost an upload nor stored one twice: 16 levels with
    // one version each.
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM levels"), int64_t(sent.size()));
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM level_versions"), int64_t(sent.size()));
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
}

// Runs each TEST_P once per backend. The lambda's result becomes the end of the test's name, where
// gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, Durability, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

// What the clients saw while the database restarted.
struct Seen {
    // Held by the client threads for every change to the fields below. The test reads them without
    // it, but only after all threads are joined.
    std::mutex mutex;
    std::map<int, int> statuses;        // status: how many answers
    std::vector<int64_t> acknowledged;  // ids answered 202
    std::vector<std::string> odd;       // answers neither a success nor a clean refusal
};

TEST(DatabaseRestart, RequestsMeanwhileFailCleanlyAndTheServerReconnects) {
    if (!test_postgres_admin_url()) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
    // A PostgreSQL cluster of the test's own, so that restarting it does not cut off other tests
    // that use the shared one.
    PrivateCluster cluster;
    ASSERT_TRUE(start_private_cluster(cluster).has_value());
    const Result<std::string> database = create_test_database(cluster.admin_url);
    ASSERT_TRUE(database.has_value());
    ScratchDir dir;
    ServiceProcess server = must_serve(*database, dir.path, 2);
    ASSERT_GT(server.port, 0);

    constexpr int CLIENTS = 4;
    std::vector<ClientAuthor> authors;
    for (int i = 0; i < CLIENTS; ++i) {
        httplib::Client client = loopback_client(server.port, client_address(i));
        authors.push_back(*create_author(client, "client " + std::to_string(i)));
    }
    Seen seen;
    // Atomic because the client loops read it without taking the mutex.
    std::atomic<bool> stop = false;
    std::vector<std::thread> clients;
    // Each thread copies c, which the loop goes on changing, and refers to everything else in
    // place, so all threads must be joined before those locals go away.
    for (int c = 0; c < CLIENTS; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client = loopback_client(server.port, client_address(c));
            // Client 1 sends walk levels 1, 5, 9 and so on. Stepping by CLIENTS keeps the four
            // sequences apart, so no two clients upload the same level.
            for (int n = c; !stop; n += CLIENTS) {
                const Reply upload = call(client, "POST", "/api/levels",
                                          upload_body("walk", walk_level(n), walk_replay()),
                                          authors[size_t(c)].token);
                const Reply listing = call(client, "GET", "/api/levels?sort=new");
                std::lock_guard lock(seen.mutex);
                for (const Reply* reply : {&upload, &listing}) {
                    ++seen.statuses[reply->status];
                    const int status = reply->status;
                    const bool answered = status == 200 || status == 202;
                    // A refusal counts as clean only if its body is a JSON object with an error.
                    // 429 is allowed too, since these loops write fast enough to meet a rate
                    // limit.
                    const bool refused = (status == 503 || status == 429) &&
                                         reply->json().is_object() &&
                                         reply->json().contains("error");
                    if (!answered && !refused)
                        seen.odd.push_back(std::to_string(status) + " " + reply->body);
                }
                if (upload.status == 202) seen.acknowledged.push_back(upload.json().value("id", 0));
                std::this_thread::sleep_for(20ms);
            }
        });
    // The second before the restart lets the clients get going, and the three after it let them
    // meet the server's recovery.
    std::this_thread::sleep_for(1s);
    const Result<void> restarted = restart_private_cluster(cluster);
    std::this_thread::sleep_for(3s);
    stop = true;
    for (std::thread& client : clients)
        client.join();
    // Checked only after the joins: a failed ASSERT returns at once, and destroying a thread that
    // is still joinable would end the whole test program.
    ASSERT_TRUE(restarted.has_value());
    // Without a single 503 the restart fell between requests and the checks after it would show
    // nothing.
    EXPECT_GT(seen.statuses[503], 0) << "no request met the restart";
    EXPECT_EQ(seen.odd, std::vector<std::string>{});

    // Reconnected: it answers and takes uploads again.
    httplib::Client client = loopback_client(server.port, client_address(CLIENTS));
    // Polled, because the server may need a while to reconnect. The author and the upload after it
    // are tried only once and would fail on a first 503.
    EXPECT_TRUE(wait_until([&] { return call(client, "GET", "/api/levels").status == 200; }, 20s));
    const std::optional<ClientAuthor> later = create_author(client, "after the restart");
    ASSERT_TRUE(later);
    const Reply upload = call(client, "POST", "/api/levels",
                              upload_body("after", walk_level(9999), walk_replay()), later->token);
    // This upload is the + 1 in the count of levels below. A lost upload would make that count too
    // small, and a row kept for a refused one too large.
    EXPECT_EQ(upload.status, 202) << upload.body;

    // Every acknowledged upload is stored whole and gets proven; nothing else was stored.
    EXPECT_EQ(query_count(*database, "SELECT COUNT(*) FROM levels"),
              int64_t(seen.acknowledged.size() + 1));
    EXPECT_TRUE(wait_until(
        [&] {
            return query_count(*database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'") == 0;
        },
        PROOF_PATIENCE));
    EXPECT_EQ(
        query_count(*database, "SELECT COUNT(*) FROM level_versions WHERE status <> 'proven'"), 0);
    EXPECT_EQ(inconsistencies(*database), std::vector<std::string>{});
}

}  // namespace
