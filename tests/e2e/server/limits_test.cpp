// The service's limits against a real server: each author's uploads a day, the writes a
// token may make, the cut of a request that is never sent whole, and a stop that leaves
// no proof running and every job it cut short back in the queue.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "service/rate_limits.h"
#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

using Clock = std::chrono::steady_clock;

int retry_after(const Reply& reply) {
    const std::string seconds = reply.header("Retry-After");
    return seconds.empty() ? 0 : std::stoi(seconds);
}

class Limits : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        database = fresh_database(GetParam(), dir.path);
    }

    void serve(int workers, const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = serve_arguments(database, dir.path, workers);
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto started = start_server(TOVEKIN_SERVER, arguments);
        ASSERT_TRUE(started.has_value()) << started.error();
        server = std::move(*started);
    }

    // Each request from an address of its own, so only the per-token rules can refuse it.
    httplib::Client next_client() {
        return loopback_client(server.port, client_address(++clients));
    }

    ClientAuthor author(const std::string& name) {
        httplib::Client client = next_client();
        return create_author(client, name).value_or(ClientAuthor{});
    }

    Reply upload(const ClientAuthor& by, int n) {
        httplib::Client client = next_client();
        return call(client, "POST", "/api/levels",
                    upload_body("walk " + std::to_string(n), walk_level(n), walk_replay()),
                    by.token);
    }

    ScratchDir dir;
    std::string database;
    ServiceProcess server;
    int clients = 0;
};

TEST_P(Limits, EachAuthorHasADayOfUploadsAndUpdatesThatOthersDoNotUse) {
    constexpr int PER_DAY = 3;
    serve(0, {"--uploads-per-day", std::to_string(PER_DAY)});
    const ClientAuthor busy = author("busy"), other = author("other");
    int64_t first = 0;
    for (int n = 0; n < PER_DAY; ++n) {
        const Reply sent = upload(busy, n);
        ASSERT_EQ(sent.status, 202) << n << ": " << sent.body;
        if (n == 0) first = sent.json().value("id", int64_t(0));
    }
    httplib::Client client = next_client();
    const Reply over = upload(busy, PER_DAY);
    EXPECT_EQ(over.status, 429) << over.body;
    EXPECT_EQ(over.json().value("error", ""), "QuotaExceeded");
    EXPECT_GE(retry_after(over), 1);
    // An update is a new version to prove: it counts too.
    const Reply updated =
        call(client, "PUT", "/api/levels/" + std::to_string(first),
             upload_body("walk again", walk_level(100), walk_replay()), busy.token);
    EXPECT_EQ(updated.status, 429) << updated.body;
    EXPECT_EQ(upload(other, 200).status, 202);

    // A day on, the day's uploads no longer count.
    query(database, "UPDATE level_versions SET created = created - 86400");
    EXPECT_EQ(upload(busy, PER_DAY + 1).status, 202);
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM levels"), PER_DAY + 2);
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
}

TEST_P(Limits, ATokensWritesAreLimitedFromWhereverTheyCome) {
    serve(1);
    const ClientAuthor owner = author("owner"), fan = author("fan"), calm = author("calm");
    const Reply sent = upload(owner, 1);
    ASSERT_EQ(sent.status, 202) << sent.body;
    const int64_t level = sent.json().value("id", int64_t(0));
    {
        httplib::Client client = next_client();
        ASSERT_EQ(await_proof(client, level, owner.token, 60s).value("status", ""), "proven");
    }
    const std::string votes = "/api/levels/" + std::to_string(level) + "/votes";
    const auto vote = [&](const ClientAuthor& by, int n) {
        httplib::Client client = next_client();
        return call(client, "POST", votes, n % 2 ? R"({"like":true})" : R"({"like":false})",
                    by.token);
    };

    const RateLimit& limit = RATE_LIMITS[size_t(RateRule::AuthorWrite)];
    const auto began = Clock::now();
    int accepted = 0;
    Reply refused;
    for (int n = 0; n < 1000 && refused.status == 0; ++n) {
        Reply reply = vote(fan, n);
        ASSERT_TRUE(reply.status == 200 || reply.status == 429) << reply.body;
        if (reply.status == 200)
            ++accepted;
        else
            refused = std::move(reply);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    EXPECT_GE(accepted, int(limit.burst));
    EXPECT_LE(accepted, int(limit.burst + limit.per_second * seconds) + 1);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json().value("error", ""), "RateLimited");
    EXPECT_GE(retry_after(refused), 1);
    // Another token from the same kind of fresh addresses is not held back by it, and
    // reads go on.
    EXPECT_EQ(vote(calm, 1).status, 200);
    httplib::Client client = next_client();
    EXPECT_EQ(call(client, "GET", "/api/levels/" + std::to_string(level)).status, 200);
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM votes"), 2);
}

// A connection of its own to the server, from its own loopback address.
struct RawConnection {
    int socket = -1;
    RawConnection(int port, const std::string& from_address)
        : socket(loopback_socket(port, from_address)) {}
    ~RawConnection() { close(socket); }
    bool put(std::string_view bytes) {
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Whether the server has closed it (nothing waiting is read).
    bool closed_by_server() {
        pollfd wait{socket, POLLIN, 0};
        if (poll(&wait, 1, 0) == 0) return false;
        char answer[4096];
        return recv(socket, answer, sizeof answer, MSG_DONTWAIT) <= 0;
    }
    // One whole answer to a request without a body: the headers and Content-Length bytes.
    std::string answer(std::chrono::milliseconds patience) {
        std::string got;
        const auto until = Clock::now() + patience;
        while (Clock::now() < until) {
            const size_t head_end = got.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                const size_t length_at = got.find("Content-Length: ");
                const size_t length =
                    length_at < head_end ? std::stoul(got.substr(length_at + 16)) : 0;
                if (got.size() >= head_end + 4 + length) return got;
            }
            pollfd wait{socket, POLLIN, 50};
            if (poll(&wait, 1, 50) <= 0) continue;
            char part[4096];
            const ssize_t read = recv(socket, part, sizeof part, 0);
            if (read <= 0) return got;
            got.append(part, size_t(read));
        }
        return got;
    }
};

TEST_P(Limits, ARequestNotSentWholeInTimeIsCutAndOneSentInTimeIsNot) {
    constexpr auto DEADLINE = 2s;
    constexpr auto WATCHDOG_LOOK = 1s;  // how often the server looks at its connections
    constexpr auto SLACK = 3s;          // a loaded machine's
    serve(0, {"--request-deadline", std::to_string(DEADLINE.count())});

    RawConnection trickle(server.port, client_address(++clients));
    ASSERT_TRUE(
        trickle.put("POST /api/authors HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n"));
    // Steady requests on a kept-alive connection for longer than the deadline, each
    // answered at once: the deadline starts again after each one.
    RawConnection steady(server.port, client_address(++clients));
    const auto began = Clock::now();
    std::optional<Clock::duration> cut;
    int answered = 0;
    while (Clock::now() - began < DEADLINE + WATCHDOG_LOOK + SLACK) {
        if (!cut && trickle.closed_by_server()) cut = Clock::now() - began;
        if (!cut) trickle.put("{");
        ASSERT_TRUE(steady.put("GET /api/levels HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const std::string reply = steady.answer(3s);
        ASSERT_TRUE(reply.starts_with("HTTP/1.1 200")) << "request " << answered << ": " << reply;
        ++answered;
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(cut.has_value()) << "a request trickling in for " << DEADLINE.count() + 4
                                 << " s was not cut";
    EXPECT_GE(*cut, DEADLINE);
    EXPECT_LE(*cut, DEADLINE + WATCHDOG_LOOK + SLACK);
}

// The running processes (zombies have ended) that `wanted` picks by id, parent and group.
std::set<pid_t> processes_where(
    const std::function<bool(pid_t pid, pid_t parent, pid_t group)>& wanted) {
    std::set<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const size_t after_name = line.rfind(')');
        if (after_name == std::string::npos) continue;
        char state = 0;
        int parent = 0, group = 0;
        // "pid (name) state ppid pgrp ..."
        if (std::sscanf(line.c_str() + after_name + 1, " %c %d %d", &state, &parent, &group) != 3 ||
            state == 'Z')
            continue;
        const pid_t pid = pid_t(std::stoi(name));
        if (wanted(pid, pid_t(parent), pid_t(group))) found.insert(pid);
    }
    return found;
}

TEST_P(Limits, AStopKillsEveryProofAndPutsItsJobBackInTheQueue) {
    serve(2);
    const ClientAuthor by = author("many levels");
    // The game's own levels, sent without their replays: the solver takes seconds on each,
    // so the stop comes while proofs run.
    int sent = 0;
    for (const BuiltInLevel& level : built_in_levels()) {
        httplib::Client client = next_client();
        const Reply reply =
            call(client, "POST", "/api/levels", upload_body(level.name, level.text), by.token);
        ASSERT_EQ(reply.status, 202) << reply.body;
        if (++sent == int(QUEUED_PROOFS_PER_AUTHOR)) break;
    }
    // SIGTERM as a service manager stops it, SIGINT as Ctrl+C does; each time the next
    // server takes up the jobs the last one left.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        if (server.pid <= 0) serve(2);
        const pid_t serving = server.pid;
        std::set<pid_t> proofs;
        ASSERT_TRUE(wait_until(
            [&] {
                proofs =
                    processes_where([&](pid_t, pid_t parent, pid_t) { return parent == serving; });
                return proofs.size() == 2;
            },
            60s))
            << "no proofs running";
        EXPECT_EQ(stop_process(server, signal), 0);

        // Neither the proofs nor anything they started outlive the server, reparented.
        EXPECT_EQ(processes_where([&](pid_t pid, pid_t, pid_t group) {
                      return proofs.contains(pid) || proofs.contains(group);
                  }),
                  std::set<pid_t>{});
        EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM jobs WHERE state = 'proving'"), 0);
        EXPECT_EQ(
            query_count(database, "SELECT COUNT(*) FROM level_versions WHERE status = 'proving'"),
            0);
        // The jobs cut short wait for the next worker with no attempt counted against them.
        EXPECT_EQ(query_count(database,
                              "SELECT COUNT(*) FROM jobs WHERE state = 'queued' AND attempts > 0"),
                  0);
        EXPECT_GE(
            query_count(database, "SELECT COUNT(*) FROM level_versions WHERE status = 'queued'"),
            1);
        EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Limits, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

}  // namespace
