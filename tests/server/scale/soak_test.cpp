// A soak of many clients at once: uploads of distinct small levels, listings, plays,
// clears and votes. Afterwards every acknowledged upload is stored exactly once and every
// count is what the clients were told. Its size is a parameter, so a longer run is one
// environment variable away:
//   TOVEKIN_SOAK_UPLOADS (uploads in all), TOVEKIN_SOAK_CLIENTS (client threads),
//   TOVEKIN_SOAK_SECONDS (the most the clients send for; they stop sooner once done).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

#ifndef TOVEKIN_SOAK_DEFAULT_UPLOADS
#define TOVEKIN_SOAK_DEFAULT_UPLOADS 2000
#endif

// Each author sends few enough, with its votes, to stay inside its token's write burst
// (60 at once, then 2 a second): the limits are not what the soak measures.
constexpr int UPLOADS_PER_AUTHOR = 20;
constexpr int WORKERS = 4;

int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// What the server told the clients, to hold the database to.
struct Told {
    std::mutex mutex;
    std::map<int64_t, int64_t> acknowledged;  // level id -> author id
    std::map<int64_t, int64_t> plays, clears;
    std::map<std::pair<int64_t, int64_t>, bool> votes;  // (author, level) -> liked, the last
    std::map<int, int64_t> statuses;                    // status -> answers
    std::vector<int64_t> listed;                        // proven levels seen in listings
};

struct SoakClient {
    int index = 0;
    int uploads = 0;  // this client's share
    std::vector<ClientAuthor> authors;
    std::vector<std::string> addresses;  // one per author
};

void run_client(SoakClient& me, int stride, int port, Told& told, const std::atomic<bool>& stop) {
    std::mt19937 random(uint32_t(me.index));
    std::vector<httplib::Client> clients;
    for (const std::string& address : me.addresses)
        clients.push_back(loopback_client(port, address));
    auto noted = [&](const Reply& reply) {
        std::lock_guard lock(told.mutex);
        ++told.statuses[reply.status];
        return reply.status;
    };
    int sent = 0;
    for (int step = 0; !stop && sent < me.uploads; ++step) {
        const size_t a = size_t(sent / UPLOADS_PER_AUTHOR) % me.authors.size();
        const ClientAuthor& author = me.authors[a];
        httplib::Client& client = clients[a];
        // Distinct levels everywhere: this client's n-th.
        const int n = sent * stride + me.index;
        const bool with_replay = step % 8 != 0;
        const Reply upload =
            call(client, "POST", "/api/levels",
                 upload_body("soak " + std::to_string(n), walk_level(n),
                             with_replay ? std::optional(walk_replay()) : std::nullopt),
                 author.token);
        if (noted(upload) == 202) {
            ++sent;
            std::lock_guard lock(told.mutex);
            told.acknowledged[upload.json().value("id", int64_t(0))] = author.id;
        } else if (upload.status == 429) {
            // The author's queue is full or a limit was met: wait, as a client told so would.
            std::this_thread::sleep_for(1s);
        }
        static constexpr const char* SORTS[] = {"new", "top", "plays", "easy", "hard"};
        const Reply listing =
            call(client, "GET", std::string("/api/levels?sort=") + SORTS[step % 5]);
        if (noted(listing) == 200) {
            std::lock_guard lock(told.mutex);
            const nlohmann::json page = listing.json();  // kept alive through the loop
            for (const nlohmann::json& level : page["levels"])
                told.listed.push_back(level.value("id", int64_t(0)));
        }
        int64_t target = 0;
        {
            std::lock_guard lock(told.mutex);
            if (!told.listed.empty()) target = told.listed[random() % told.listed.size()];
        }
        if (target == 0) continue;
        const std::string at = "/api/levels/" + std::to_string(target);
        if (noted(call(client, "POST", at + "/plays")) == 204) {
            std::lock_guard lock(told.mutex);
            ++told.plays[target];
        }
        if (step % 3 == 0 &&
            noted(call(client, "POST", at + "/clears",
                       nlohmann::json{{"replay", walk_replay()}, {"player", "soak"}}.dump())) ==
                201) {
            std::lock_guard lock(told.mutex);
            ++told.clears[target];
        }
        const bool like = random() % 3 != 0;
        if (step % 2 == 0 && noted(call(client, "POST", at + "/votes",
                                        nlohmann::json{{"like", like}}.dump(), author.token)) /
                                     100 ==
                                 2) {
            std::lock_guard lock(told.mutex);
            told.votes[{author.id, target}] = like;
        }
    }
}

class Soak : public testing::TestWithParam<Backend> {};

TEST_P(Soak, ManyClientsAndEveryCountMatchesWhatTheyWereTold) {
    if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
    const int uploads = setting("TOVEKIN_SOAK_UPLOADS", TOVEKIN_SOAK_DEFAULT_UPLOADS);
    const int client_count = setting("TOVEKIN_SOAK_CLIENTS", 16);
    const auto most = std::chrono::seconds(setting("TOVEKIN_SOAK_SECONDS", 90));
    ScratchDir dir;
    const std::string database = fresh_database(GetParam(), dir.path);
    auto started = start_server(TOVEKIN_SERVER, serve_arguments(database, dir.path, WORKERS));
    ASSERT_TRUE(started.has_value()) << started.error();
    ServiceProcess server = std::move(*started);

    std::vector<SoakClient> clients(static_cast<size_t>(client_count));
    int address = 0;
    for (int c = 0; c < client_count; ++c) {
        SoakClient& me = clients[size_t(c)];
        me.index = c;
        me.uploads = uploads / client_count + (c < uploads % client_count ? 1 : 0);
        const int authors = std::max(1, (me.uploads + UPLOADS_PER_AUTHOR - 1) / UPLOADS_PER_AUTHOR);
        for (int a = 0; a < authors; ++a) {
            me.addresses.push_back(client_address(address++));
            httplib::Client client = loopback_client(server.port, me.addresses.back());
            auto author =
                create_author(client, "soak " + std::to_string(c) + "." + std::to_string(a));
            ASSERT_TRUE(author);
            me.authors.push_back(*author);
        }
    }
    Told told;
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    for (SoakClient& me : clients)
        threads.emplace_back([&] { run_client(me, client_count, server.port, told, stop); });
    const auto began = std::chrono::steady_clock::now();
    std::thread timer([&] {
        while (!stop && std::chrono::steady_clock::now() - began < most)
            std::this_thread::sleep_for(100ms);
        stop = true;
    });
    for (std::thread& thread : threads)
        thread.join();
    stop = true;
    timer.join();

    // Every status a client saw was a success or a refusal the API names; none a fault.
    for (const auto& [status, count] : told.statuses)
        EXPECT_TRUE(status / 100 == 2 || status == 429) << count << " answers " << status;
    // The proofs still queued, finished.
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (query_count(database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'") > 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(200ms);

    // Each acknowledged upload stored exactly once, by its author; nothing else stored.
    const DbRows levels = query(database,
                                "SELECT l.id, l.author, l.plays, l.clears, l.likes, l.dislikes,"
                                " (SELECT COUNT(*) FROM level_versions v WHERE v.level = l.id)"
                                " FROM levels l ORDER BY l.id");
    EXPECT_EQ(levels.rows.size(), told.acknowledged.size());
    std::map<int64_t, std::pair<int64_t, int64_t>> votes;  // level -> likes, dislikes
    for (const auto& [key, liked] : told.votes)
        (liked ? votes[key.second].first : votes[key.second].second)++;
    int64_t mismatched = 0;
    for (const DbRow& row : levels.rows) {
        const int64_t id = db_integer(row, 0).value_or(0);
        const auto author = told.acknowledged.find(id);
        ASSERT_NE(author, told.acknowledged.end()) << "level " << id << " was never acknowledged";
        EXPECT_EQ(db_integer(row, 1), author->second) << id;
        EXPECT_EQ(db_integer(row, 6), 1) << "level " << id << " versions";
        const int64_t expected[] = {told.plays[id], told.clears[id], votes[id].first,
                                    votes[id].second};
        for (size_t i = 0; i < std::size(expected); ++i)
            if (db_integer(row, 2 + i) != expected[i]) {
                ++mismatched;
                ADD_FAILURE() << "level " << id << " column " << 2 + i << ": stored "
                              << db_integer(row, 2 + i).value_or(-1) << ", told " << expected[i];
            }
    }
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM level_versions WHERE status <> 'proven'"),
              0);
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
    int64_t answers = 0;
    for (const auto& [status, count] : told.statuses)
        answers += count;
    std::printf("soak on %s: %zu uploads acknowledged, %lld answers in %.1f s\n",
                backend_name(GetParam()), told.acknowledged.size(), (long long)answers,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    // Not a speed goal: a guard that the time limit did not leave the soak nearly empty.
    EXPECT_GE(int64_t(told.acknowledged.size()), uploads / 4)
        << "the soak ended long before its size; jobs not done: "
        << query_count(database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'") << " of "
        << query_count(database, "SELECT COUNT(*) FROM jobs");
}

INSTANTIATE_TEST_SUITE_P(Backends, Soak, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

}  // namespace
