// Listings on several servers sharing one database: each server answers listings from
// pages it made earlier, and a change made through another server, or stored by a worker,
// shows in its very next listing.
#include <gtest/gtest.h>

#include <functional>

#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

// Runs once for each backend. The reader is started with 0 workers and answers the listings; the
// writer has 1 worker, takes the changes and proves the levels.
class SharedListings : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // A skip returns from SetUp at once and the test body is not run, so no database is made
        // and no server is started for that backend.
        if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        database = fresh_database(GetParam(), dir.path);
        for (int workers : {0, 1}) {
            auto started =
                start_server(TOVEKIN_SERVER, serve_arguments(database, dir.path, workers));
            // Has to come before the move below, which takes the value out of started: a server
            // that did not start has none.
            ASSERT_TRUE(started.has_value()) << started.error();
            (workers == 0 ? reader : writer) = std::move(*started);
        }
    }

    httplib::Client client_of(const ServiceProcess& server) {
        // The count goes up before it is used, so the first client of a test is number 1 and no
        // number is given twice.
        return loopback_client(server.port, client_address(++clients));
    }

    // The levels the reading server lists, in order, as (id, summary).
    std::vector<std::pair<int64_t, nlohmann::json>> listed(const std::string& query) {
        httplib::Client client = client_of(reader);
        const Reply reply = call(client, "GET", "/api/levels?" + query);
        EXPECT_EQ(reply.status, 200) << reply.body;
        std::vector<std::pair<int64_t, nlohmann::json>> levels;
        const nlohmann::json page = reply.json();
        // A body that is not an object leaves the list empty, which the test's helpers read as id
        // 0 and count -1.
        if (page.is_object() && page["levels"].is_array())
            for (const nlohmann::json& level : page["levels"])
                levels.emplace_back(level.value("id", int64_t(0)), level);
        return levels;
    }

    // Sent through the writing server and proven by its worker.
    int64_t proven_level(const ClientAuthor& by, int n) {
        httplib::Client client = client_of(writer);
        const Reply sent =
            call(client, "POST", "/api/levels",
                 upload_body("walk " + std::to_string(n), walk_level(n), walk_replay()), by.token);
        EXPECT_EQ(sent.status, 202) << sent.body;
        const int64_t id = sent.json().value("id", int64_t(0));
        // The upload is answered with 202 before its proof is known. Waiting here, with 60 s
        // allowed, means a caller may ask for a listing as soon as this returns.
        EXPECT_EQ(await_proof(client, id, by.token, 60s).value("status", ""), "proven");
        return id;
    }

    // Declared before the two processes, so it is destroyed after them: members go in reverse
    // order.
    ScratchDir dir;
    std::string database;
    ServiceProcess reader, writer;
    int clients = 0;
};

TEST_P(SharedListings, AChangeThroughAnotherServerShowsInTheNextListing) {
    httplib::Client writing = client_of(writer);
    const ClientAuthor author = *create_author(writing, "author");
    std::vector<ClientAuthor> players;
    for (int i = 0; i < 3; ++i)
        players.push_back(*create_author(writing, "player " + std::to_string(i)));
    // The second upload starts only when the first is proven, so second is the newer level. The
    // cases rely on this: it heads sort=new, and also sort=top while neither level has a like.
    const int64_t first = proven_level(author, 1), second = proven_level(author, 2);
    const std::string of_first = "/api/levels/" + std::to_string(first);

    const auto first_listed = [&](const std::string& query) {
        const auto levels = listed(query);
        return levels.empty() ? int64_t(0) : levels.front().first;
    };
    // Gives -1 when the level is not in the listing, which the deletion case uses to tell that it
    // is gone; 0 means listed with a count of nothing.
    const auto count_of_first = [&](const std::string& query, const char* field) {
        for (const auto& [id, level] : listed(query))
            if (id == first) return level.value(field, int64_t(-1));
        return int64_t(-1);
    };
    struct Case {
        const char* what;
        std::function<bool()> before;  // as listed before the change
        std::function<void()> change;  // through the other server
        std::function<bool()> after;   // as listed at once afterwards
    };
    // Set by the third case and read by later lambdas, which capture it by reference because its
    // id is not known when the table is built.
    int64_t third = 0;
    // The order matters, as each case starts from what the one before left: first gains a like and
    // a play, third becomes the newest, reports hide it so that second is the newest again, and
    // deleting first puts second on top.
    const Case cases[] = {
        {"a like", [&] { return first_listed("sort=top") == second; },
         [&] {
             EXPECT_EQ(
                 call(writing, "POST", of_first + "/votes", R"({"like":true})", players[0].token)
                     .status,
                 200);
         },
         [&] {
             return first_listed("sort=top") == first && count_of_first("sort=top", "likes") == 1;
         }},
        {"a play", [&] { return count_of_first("sort=plays", "plays") == 0; },
         [&] { EXPECT_EQ(call(writing, "POST", of_first + "/plays").status, 204); },
         [&] {
             return first_listed("sort=plays") == first &&
                    count_of_first("sort=plays", "plays") == 1;
         }},
        {"a level proven by the other server's worker",
         [&] { return first_listed("sort=new") == second; },
         [&] { third = proven_level(author, 3); },
         [&] { return first_listed("sort=new") == third; }},
        {"reports that hide a level", [&] { return first_listed("sort=new") == third; },
         [&] {
             // One report from each of the three players; the after listing, headed by second
             // again, shows that together they hid the level.
             for (const ClientAuthor& player : players)
                 call(writing, "POST", "/api/levels/" + std::to_string(third) + "/reports",
                      R"({"reason":"rude"})", player.token);
         },
         [&] { return first_listed("sort=new") == second; }},
        {"a deletion", [&] { return count_of_first("sort=new", "likes") == 1; },
         [&] { EXPECT_EQ(call(writing, "DELETE", of_first, "", author.token).status, 204); },
         [&] {
             return count_of_first("sort=new", "likes") == -1 && first_listed("sort=top") == second;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An assertion, not an expectation: if the starting state is wrong, a change after it
        // would prove nothing.
        ASSERT_TRUE(c.before());
        ASSERT_TRUE(c.before());  // listed twice: the second from the page kept
        c.change();
        EXPECT_TRUE(c.after());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedListings,
                         testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

}  // namespace
