// The game's own levels sent to a real server: proven by the solver when sent alone, at
// once by their replays when sent with them; a level with no way out is impossible; the
// reader's refusals come back with their names and where they are.
#include <gtest/gtest.h>

#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

// Starts a real server process on a fresh database for each test and drives it over HTTP, running
// every test once per backend. An upload is answered with 202 before its proof is known, so the
// tests wait for the verdict before they read the level's details. Levels are dealt out to the
// authors by index, and the same index has to pick the token again when the result is fetched. The
// last test sends texts that must be refused at once and then looks into the database itself.
constexpr int WORKERS = 4;  // eleven searches take seconds of processor time in all
// This bounds one call of await_proof, that is the wait for one level, not the length of a whole
// test.
constexpr auto PROOF_PATIENCE = 180s;
// Eleven levels from one author would pass that limit of ten; dealt out to two, they make six and
// five.
constexpr size_t AUTHORS = 2;  // each may have ten proofs queued at once

class BuiltInLevels : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, so without a database no
        // server is started.
        if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        database = fresh_database(GetParam(), dir.path);
        auto started = start_server(TOVEKIN_SERVER, serve_arguments(database, dir.path, WORKERS));
        ASSERT_TRUE(started.has_value()) << started.error();
        server = std::move(*started);
        // The port is read from the started server, so the client can be made only after it.
        client = std::make_unique<httplib::Client>(loopback_client(server.port));
        for (size_t i = 0; i < AUTHORS; ++i) {
            auto author = create_author(*client, "author " + std::to_string(i));
            ASSERT_TRUE(author);
            authors.push_back(*author);
        }
    }

    // Every built-in level sent, with or without its replay; their ids in order.
    std::vector<int64_t> upload_all(bool with_replays) {
        std::vector<int64_t> ids;
        const auto& levels = built_in_levels();
        for (size_t i = 0; i < levels.size(); ++i) {
            const BuiltInLevel& level = levels[i];
            const Reply reply =
                call(*client, "POST", "/api/levels",
                     upload_body(level.name, level.text,
                                 with_replays ? std::optional(level.replay) : std::nullopt),
                     author_of(i).token);
            // EXPECT is needed here, since gtest's ASSERT macros return without a value and do not
            // compile in a function that returns one.
            EXPECT_EQ(reply.status, 202) << level.name << ": " << reply.body;
            // A reply object without an id adds 0, so ids[i] still belongs to level i.
            ids.push_back(reply.json().value("id", int64_t(0)));
        }
        return ids;
    }

    // Even indices go to the first author and odd ones to the second: level 4 gives author 0,
    // level 7 author 1.
    const ClientAuthor& author_of(size_t level) const { return authors[level % AUTHORS]; }

    // Members are destroyed in reverse order, so the client and the server go before the directory
    // declared ahead of them.
    ScratchDir dir;
    std::string database;
    ServiceProcess server;
    std::unique_ptr<httplib::Client> client;
    std::vector<ClientAuthor> authors;
};

TEST_P(BuiltInLevels, SentAloneEachIsProvenByTheSolverAndItsReplayIsAClear) {
    const std::vector<int64_t> ids = upload_all(false);
    ASSERT_EQ(ids.size(), 11u);
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string& name = built_in_levels()[i].name;
        const nlohmann::json detail =
            await_proof(*client, ids[i], author_of(i).token, PROOF_PATIENCE);
        // The checks below read the proof, so a level with any other status ends the test here.
        ASSERT_EQ(detail.value("status", ""), "proven") << name << ": " << detail.dump();
        // More than zero frames shows that the solver did search; the test with replays expects
        // exactly 0.
        EXPECT_GT(detail["proof"].value("frames_searched", 0), 0) << name;
        EXPECT_GT(detail["proof"].value("route_frames", 0), 0) << name;
        // The default of 0 lies outside 1 to 5, so a missing difficulty fails too.
        EXPECT_GE(detail.value("difficulty", 0), 1) << name;
        EXPECT_LE(detail.value("difficulty", 0), 5) << name;

        // The solver's replay is a certificate anyone can check: played as a clear, it wins.
        const std::string path = "/api/levels/" + std::to_string(ids[i]);
        const Reply replay = call(*client, "GET", path + "/replay");
        ASSERT_EQ(replay.status, 200) << name;
        const Reply clear = call(*client, "POST", path + "/clears",
                                 nlohmann::json{{"replay", replay.body}, {"player", "e2e"}}.dump());
        EXPECT_EQ(clear.status, 201) << name << ": " << clear.body;
        const Reply route = call(*client, "GET", path + "/route.png");
        EXPECT_EQ(route.status, 200) << name;
        // These eight bytes are the signature that opens every PNG file, so a text answer with
        // status 200 would not pass.
        EXPECT_TRUE(route.body.starts_with("\x89PNG\r\n\x1a\n")) << name;
    }
    const Reply listing = call(*client, "GET", "/api/levels?sort=new");
    ASSERT_EQ(listing.status, 200);
    EXPECT_EQ(listing.json()["levels"].size(), ids.size());
}

TEST_P(BuiltInLevels, SentWithTheirReplaysEachIsProvenAtOnceWithoutASearch) {
    const std::vector<int64_t> ids = upload_all(true);
    for (size_t i = 0; i < ids.size(); ++i) {
        const BuiltInLevel& level = built_in_levels()[i];
        const nlohmann::json detail =
            await_proof(*client, ids[i], author_of(i).token, PROOF_PATIENCE);
        ASSERT_EQ(detail.value("status", ""), "proven") << level.name << ": " << detail.dump();
        // The default is -1 and not 0, so that a missing field cannot pass for a proof without a
        // search.
        EXPECT_EQ(detail["proof"].value("frames_searched", -1), 0) << level.name;
        const Reply replay =
            call(*client, "GET", "/api/levels/" + std::to_string(ids[i]) + "/replay");
        EXPECT_EQ(replay.body, level.replay) << level.name << ": the proof is the author's replay";
    }
}

TEST_P(BuiltInLevels, ALevelWalledInIsImpossible) {
    const Reply sent = call(*client, "POST", "/api/levels", upload_body("boxed", walled_in_level()),
                            authors[0].token);
    // The upload is accepted like any other; that the level cannot be won is a verdict of the
    // proof, not a refusal at the door.
    ASSERT_EQ(sent.status, 202) << sent.body;
    const int64_t id = sent.json().value("id", int64_t(0));
    // The author's token matters here: the same level asked for without a token gives 404 below.
    const nlohmann::json detail = await_proof(*client, id, authors[0].token, PROOF_PATIENCE);
    EXPECT_EQ(detail.value("status", ""), "impossible") << detail.dump();
    EXPECT_FALSE(detail.value("reason", "").empty());
    // Never listed.
    EXPECT_EQ(call(*client, "GET", "/api/levels").json()["levels"].size(), 0u);
    EXPECT_EQ(call(*client, "GET", "/api/levels/" + std::to_string(id)).status, 404);
}

// Where a fault sits: the line and column of the first byte of `marker` in `text`.
struct Place {
    int64_t line = 1;
    int64_t column = 1;
};
Place place_of(const std::string& text, const std::string& marker) {
    Place place;
    for (size_t at = 0; at < text.find(marker); ++at) {
        if (text[at] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

TEST_P(BuiltInLevels, LevelsTheReaderRefusesAreRefusedWithTheReadersNameAndPlace) {
    const std::string meadow = built_in_levels()[0].text;
    // Changes only the first occurrence in a fresh copy of the level. The text to replace has to
    // be there, because std::string::replace throws when given npos as its position.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = meadow;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* error;
        std::string marker;  // where the reader stops; empty: its place is not checked
    };
    // Each case but the cut and the empty one makes a single edit to a valid level, so the error
    // can come only from that edit. A marker is searched for from the start of the edited text:
    // for the missing field it is the first closing brace anywhere, so that object has to be the
    // first to close.
    const Case cases[] = {
        {"an unknown field", replaced("\"carrots\"", "\"carots\""), "UnknownField", "\"carots\""},
        {"a field twice", replaced("\"carrots\"", "\"timer\": null, \"carrots\""), "DuplicateField",
         ""},
        {"a missing field", replaced("{\"row\": 17, \"col\": 1}", "{\"row\": 17}"), "MissingField",
         "}"},
        {"an unknown tile", replaced("\"air\"", "\"lava\""), "InvalidEnumTag", "\"lava\""},
        {"a cut document", meadow.substr(0, meadow.size() / 2), "UnexpectedEndOfInput", ""},
        {"a trailing comma", replaced("\"timer\": null", "\"timer\": null,"), "SyntaxError", ""},
        {"a number too large", replaced("\"timer\": null", "\"timer\": 99999999999999999999"),
         "Overflow", "99999"},
        {"empty", "", "UnexpectedEndOfInput", ""},
    };
    for (const Case& c : cases) {
        const Reply reply =
            call(*client, "POST", "/api/levels", upload_body("bad", c.text), authors[0].token);
        EXPECT_EQ(reply.status, 400) << c.what << ": " << reply.body;
        const nlohmann::json error = reply.json();
        ASSERT_TRUE(error.is_object()) << c.what << ": " << reply.body;
        if (*c.error != '\0') {
            EXPECT_EQ(error.value("error", ""), c.error) << c.what;
        }
        // Line and column must be reported in every case, also where the marker is empty and their
        // values are not compared.
        EXPECT_TRUE(error.contains("line") && error.contains("column"))
            << c.what << ": " << reply.body;
        if (!c.marker.empty()) {
            const Place place = place_of(c.text, c.marker);
            EXPECT_EQ(error.value("line", 0), place.line) << c.what;
            // At the token or inside it.
            EXPECT_GE(error.value("column", 0), place.column) << c.what;
            // The upper bound includes the position just after the marker: "lava" with its quotes
            // is 6 bytes, so a token at column 20 allows 20 to 26.
            EXPECT_LE(error.value("column", 0), place.column + int64_t(c.marker.size())) << c.what;
        }
    }
    // Counts rows in the database because the public listing would not show a version that was
    // stored but not proven.
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM level_versions"), 0);
}

// The last argument names each instance after its backend instead of its index, so a failure
// report shows which database it ran on.
INSTANTIATE_TEST_SUITE_P(Backends, BuiltInLevels,
                         testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

}  // namespace
