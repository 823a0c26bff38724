// Proven levels over HTTP: the listing, a level's detail and downloads, plays, verified
// clears, votes, reports and the operator, updates and deletion. The server proves with
// its own workers; the levels are small walks that prove in moments.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "server_process.h"

namespace {

// Written to the token file and sent as the bearer's token, so both sides compare the same text.
// The reports test also sends a copy whose last digit is 8 instead of 9, to show that a near match
// of equal length is refused.
constexpr const char* OPERATOR_TOKEN = "operator-token-for-the-tests-0123456789";

// The order of the members matters: path is built from dir.path, so dir must be declared first.
// The constructor's stream is a temporary that is closed at the end of its statement, so the whole
// file is on disk before a server is started with it. The newline after the token is not part of
// what the requests send.
struct OperatorTokenFile {
    TempDir dir;
    std::string path = dir.path + "/operator-token";
    OperatorTokenFile() { std::ofstream(path) << OPERATOR_TOKEN << "\n"; }
};

// Each test gets a server of its own, so ids, counts and listings start from nothing and the tests
// can expect exact totals. A test usually calls proven() first, then acts on the level over HTTP
// and reads the effect back from its detail or from the listing.
class LevelsApi : public testing::Test {
  protected:
    void SetUp() override {
        // The file has to exist before the server starts, since its path goes on the command line.
        token_file = new OperatorTokenFile;
        server = new ServerProcess({"--workers", "2", "--operator-token-file", token_file->path});
    }
    void TearDown() override {
        // The reverse of SetUp: the server goes first, so its token file outlives it.
        delete server;
        delete token_file;
    }

    // Uploads and waits for the proof; the level's id.
    static int64_t proven(const TestAuthor& author, const std::string& title,
                          const std::string& level,
                          const std::optional<std::string>& replay = std::nullopt) {
        // Without a replay the server has to search for a route itself; with one, the author's
        // script is sent along with the level.
        const int64_t id = new_level(*server, author, title, level, replay);
        const nlohmann::json detail = wait_for_proof(*server, id, author.token);
        // A failed proof is recorded but does not end the test, so the id is returned either way
        // and later checks may fail as a consequence.
        EXPECT_EQ(detail.value("status", ""), "proven") << detail.dump();
        return id;
    }

    // The query is appended as it stands, so the caller writes the leading '?' and any percent
    // escapes. The titles come back in the listing's order, which is what the sorting cases
    // compare.
    static std::vector<std::string> titles(const std::string& query) {
        const Answer answer = get(*server, "/api/levels" + query);
        EXPECT_EQ(answer.status, 200) << query << ": " << answer.body;
        std::vector<std::string> found;
        // Kept in a named variable so that the loop below walks an object that lives until the
        // loop is over.
        const nlohmann::json page = answer.json();
        for (const auto& level : page["levels"])
            found.push_back(level["title"]);
        return found;
    }

    // Static because proven() and titles() are static and use the server. The tests run one after
    // another, so the pointer belongs to one test at a time.
    static ServerProcess* server;
    static OperatorTokenFile* token_file;
};
ServerProcess* LevelsApi::server = nullptr;
OperatorTokenFile* LevelsApi::token_file = nullptr;

// Three levels are set up so that each sort order and filter gives a different or telling result:
// they differ in age, character, plays, likes and author.
TEST_F(LevelsApi, TheListingFindsSortsAndFilters) {
    const TestAuthor ann = new_author(*server, "ann");
    // The name holds both "walk" and "d_W", so a search can find Gamma, whose own title has
    // neither.
    const TestAuthor zed = new_author(*server, "Zed_Walker");
    const int64_t alpha = proven(ann, "Alpha walk", walk_level(3));
    const int64_t beta = proven(ann, "Beta 100% walk", walk_level(4, "kitty"));
    const int64_t gamma = proven(zed, "Gamma", walk_level(5));
    // Two plays for Beta and none for the others: sorted by plays, Beta leads and the tie between
    // Gamma and Alpha goes to the newer one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(send(*server, "POST", level_path(beta, "/plays"), "").status, 204);
    // One like lifts Gamma to the head of the top list. Beta and Alpha are left with equal votes
    // and again the newer comes first.
    EXPECT_EQ(
        send(*server, "POST", level_path(gamma, "/votes"), R"({"like":true})", ann.token).status,
        200);
    (void)alpha;

    using Titles = std::vector<std::string>;
    struct Case {
        std::string query;
        Titles expected;
    };
    // Searches ignore case and look in titles and authors' names. "a_w" would match "Alpha walk"
    // if '_' stood for any character, so its empty result shows that the text is taken literally.
    // The escaped query with the quote decodes to ' OR 1=1 -- and likewise finds nothing, being
    // plain text. A page past the end is an empty list with status 200, not an error.
    const Case cases[] = {
        {"", {"Gamma", "Beta 100% walk", "Alpha walk"}},
        {"?sort=new", {"Gamma", "Beta 100% walk", "Alpha walk"}},
        {"?sort=plays", {"Beta 100% walk", "Gamma", "Alpha walk"}},
        {"?sort=top", {"Gamma", "Beta 100% walk", "Alpha walk"}},
        {"?q=ALPHA", {"Alpha walk"}},
        {"?q=walk", {"Gamma", "Beta 100% walk", "Alpha walk"}},  // Gamma by its author's name
        {"?q=100%25", {"Beta 100% walk"}},                       // '%' is no wildcard
        {"?q=a_w", {}},                                          // nor is '_'
        {"?q=d_w", {"Gamma"}},
        {"?q=%27%20OR%201%3D1%20--", {}},
        {"?character=kitty", {"Beta 100% walk"}},
        {"?character=nibly&q=gamma", {"Gamma"}},
        {"?page=2", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(c.query), c.expected) << c.query;
    // Only the sizes are compared: the difficulty comes out of the proof, so the test does not fix
    // an order, only that no level is lost.
    const Titles easy = titles("?sort=easy"), hard = titles("?sort=hard");
    EXPECT_EQ(easy.size(), 3u);
    EXPECT_EQ(hard.size(), 3u);

    // Unknown words and page numbers below 1 are refused rather than replaced by a default.
    for (const char* bad : {"?sort=random", "?character=usagi", "?page=0", "?page=x", "?page=-1"}) {
        const Answer answer = get(*server, std::string("/api/levels") + bad);
        EXPECT_EQ(answer.status, 400) << bad;
        EXPECT_EQ(answer.json().value("error", ""), "BadRequest") << bad;
    }
    // Three levels fit on one page, so there is no next one.
    EXPECT_TRUE(get(*server, "/api/levels").json()["next"].is_null());
}

TEST_F(LevelsApi, ALevelsDetailAndDownloads) {
    const TestAuthor author = new_author(*server, "Zoë");
    const std::string level = walk_level(6, "kitty");
    // The title mixes a letter outside ASCII with markup and a slash. JSON must return it
    // unchanged, while the download's file name has to be rewritten.
    const int64_t id = proven(author, "Über <script>alert(1)</script>", level);
    const Answer detail = get(*server, level_path(id));
    ASSERT_EQ(detail.status, 200);
    const nlohmann::json json = detail.json();
    EXPECT_EQ(json["title"], "Über <script>alert(1)</script>");
    EXPECT_EQ(json["author"], "Zoë");
    EXPECT_EQ(json["status"], "proven");
    EXPECT_EQ(json["version"], 1);
    // The walk's argument is 6 and the level is 8 columns wide, two more than the argument; the
    // update test sees the same with 11 and 13.
    EXPECT_EQ(json["rows"], 3);
    EXPECT_EQ(json["cols"], 8);
    EXPECT_EQ(json["character"], "kitty");
    EXPECT_GE(json["difficulty"], 1);
    EXPECT_LE(json["difficulty"], 5);
    EXPECT_GT(json["proof"]["route_frames"], 0);
    EXPECT_TRUE(json["lint"].is_array());
    EXPECT_EQ(detail.header("Content-Type"), "application/json");

    const Answer file = get(*server, level_path(id, "/file"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.header("Content-Type"), "application/json");
    // As sent: the HTTP library's client decodes header values.
    const std::string raw =
        raw_exchange(server->port, "GET " + level_path(id, "/file") +
                                       " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // The name is sent twice. The plain one puts a '_' for each character it cannot carry: the two
    // bytes of the first letter give one, and the run ")</" gives three, as runs are not merged.
    // The final '>' leaves no trace before ".json". The second form keeps the whole title as
    // percent-encoded UTF-8, so that letter becomes %C3%9C and the slash %2F.
    EXPECT_NE(
        raw.find(
            "\r\nContent-Disposition: attachment; filename=\"_ber _script_alert_1___script.json\"; "
            "filename*=UTF-8''%C3%9Cber%20%3Cscript%3Ealert%281%29%3C%2Fscript%3E.json\r\n"),
        std::string::npos)
        << raw.substr(0, 400);
    // Compared as parsed JSON because the server writes the level anew: the content must be equal,
    // the spacing need not be.
    EXPECT_EQ(nlohmann::json::parse(file.body), nlohmann::json::parse(level));
    EXPECT_EQ(file.body.find('\n'), std::string::npos);  // the writer's compact bytes

    const Answer route = get(*server, level_path(id, "/route.png"));
    EXPECT_EQ(route.status, 200);
    EXPECT_EQ(route.header("Content-Type"), "image/png");
    // The eight bytes that open every PNG file, which tell a real image from an error text sent
    // under the same type.
    EXPECT_EQ(route.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(route.header("Content-Disposition").find("attachment"), std::string::npos);

    const Answer replay = get(*server, level_path(id, "/replay"));
    EXPECT_EQ(replay.status, 200);
    EXPECT_NE(replay.header("Content-Disposition").find("attachment"), std::string::npos);
    EXPECT_NE(replay.body.find("right"), std::string::npos);
    // This server holds a single level, so an id 1000 higher cannot exist. The empty part stands
    // for the detail itself.
    for (const char* part : {"", "/file", "/route.png", "/replay"})
        EXPECT_EQ(get(*server, level_path(id + 1000, part)).status, 404) << part;
}

// Nobody signs in to send a clear: the replay is the evidence. The server runs it against the
// level and stores the number of frames it took, so the expected frames follow from the proof's
// route.
TEST_F(LevelsApi, ClearsAreVerifiedByPlayingThemAgain) {
    const TestAuthor author = new_author(*server, "clearer");
    const int64_t id = proven(author, "Clear me", walk_level(7));
    // The server's own winning script, which gives the test a clear that must be accepted without
    // knowing the route beforehand.
    const std::string replay = get(*server, level_path(id, "/replay")).body;
    const int64_t route_frames = get(*server, level_path(id)).json()["proof"]["route_frames"];
    // One play against two clears below, so that the two counters cannot be mistaken for each
    // other.
    EXPECT_EQ(send(*server, "POST", level_path(id, "/plays"), "").status, 204);

    // A null error means that the clear is accepted and there is no error name to compare.
    struct Case {
        const char* what;
        nlohmann::json body;
        int status;
        const char* error;
    };
    // The statuses tell two failures apart: 422 is for a script that can be read and played but
    // does not win, 400 for one that is refused before that. "30 -" waits thirty frames before the
    // same walk, so it still wins, only later. 216001 is one more than 60 * 60 * 60, an hour at
    // sixty frames a second. A control character spoils the name even though the replay itself
    // wins.
    const Case cases[] = {
        {"the proof's own replay", {{"replay", replay}, {"player", "kai"}}, 201, nullptr},
        {"a slower win, no name",
         {{"replay", "30 -\n" + replay}, {"player", nullptr}},
         201,
         nullptr},
        {"standing still", {{"replay", "120 -"}}, 422, "ReplayDoesNotWin"},
        {"not a script", {{"replay", "jump!"}}, 400, "InvalidReplay"},
        {"an hour and more", {{"replay", "216001 right"}}, 400, "InvalidReplay"},
        {"a bad player name", {{"replay", replay}, {"player", "\u0001"}}, 400, "InvalidName"},
        {"no replay", nlohmann::json::object(), 400, "BadRequest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = send(*server, "POST", level_path(id, "/clears"), c.body.dump());
        EXPECT_EQ(answer.status, c.status) << answer.body;
        if (c.error) {
            EXPECT_EQ(answer.json().value("error", ""), c.error);
        }
    }
    const nlohmann::json clears = get(*server, level_path(id, "/clears")).json()["clears"];
    // The two accepted clears are here and the five refused ones left nothing. The check is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0]["player"], "kai");
    EXPECT_EQ(clears[0]["frames"], route_frames);
    EXPECT_TRUE(clears[1]["player"].is_null());
    // The wait of 30 frames counts towards the time.
    EXPECT_EQ(clears[1]["frames"], route_frames + 30);
    const nlohmann::json detail = get(*server, level_path(id)).json();
    // Still one: sending a clear does not count as a play.
    EXPECT_EQ(detail["plays"], 1);
    EXPECT_EQ(detail["clears"], 2);
}

TEST_F(LevelsApi, VotesOnePerAuthorAndChangeable) {
    const TestAuthor author = new_author(*server, "voted");
    const TestAuthor fan = new_author(*server, "fan");
    const int64_t id = proven(author, "Vote", walk_level(8));
    const std::string votes = level_path(id, "/votes");
    // The likes and dislikes are the level's totals after the step, not the change it makes.
    struct Step {
        const TestAuthor* who;
        std::string body;
        int status;
        int likes;
        int dislikes;
    };
    // The steps depend on their order, as each builds on the totals before it. The fan's dislike
    // gives 0/1 and repeating it changes nothing; the like replaces it, giving 1/0, not 1/1. The
    // level's own author may vote too, which gives 2/0. The last three are refused, for want of a
    // token or because "like" is not a JSON boolean, and must leave 2/0.
    const Step steps[] = {
        {&fan, R"({"like":false})", 200, 0, 1},
        {&fan, R"({"like":false})", 200, 0, 1},  // the same vote again counts once
        {&fan, R"({"like":true})", 200, 1, 0},   // changed
        {&author, R"({"like":true})", 200, 2, 0},
        {nullptr, R"({"like":true})", 401, 2, 0},
        {&fan, R"({"like":"yes"})", 400, 2, 0},
        {&fan, R"({"like":1})", 400, 2, 0},
    };
    for (const Step& step : steps) {
        const Answer answer =
            send(*server, "POST", votes, step.body, step.who ? step.who->token : "");
        EXPECT_EQ(answer.status, step.status) << step.body << " " << answer.body;
        const nlohmann::json detail = get(*server, level_path(id)).json();
        EXPECT_EQ(detail["likes"], step.likes) << step.body;
        EXPECT_EQ(detail["dislikes"], step.dislikes) << step.body;
    }
    // The body and the token are both good, so the 404 can only be about the level.
    EXPECT_EQ(send(*server, "POST", level_path(id + 1000, "/votes"), R"({"like":true})", fan.token)
                  .status,
              404);
}

TEST_F(LevelsApi, ThreeReportsHideALevelUntilTheOperatorLooks) {
    const TestAuthor author = new_author(*server, "reported");
    const int64_t id = proven(author, "Reported", walk_level(9));
    std::vector<TestAuthor> reporters;
    for (const char* name : {"r1", "r2", "r3"})
        reporters.push_back(new_author(*server, name));
    // Asks without a token, as any visitor would. Reading the first page is enough, since this
    // server has one level.
    const auto listed = [&] {
        const nlohmann::json page = get(*server, "/api/levels").json();
        for (const auto& level : page["levels"])
            if (level["id"] == id) return true;
        return false;
    };
    const std::string reports = level_path(id, "/reports");
    // The same author twice is one report.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(send(*server, "POST", reports, R"({"reason":"rude"})", reporters[0].token).status,
                  204);
    EXPECT_EQ(send(*server, "POST", reports, R"({"reason":"rude"})", reporters[1].token).status,
              204);
    // Three reports were sent but by two authors, so the level stays up.
    EXPECT_TRUE(listed());
    // A refused report must not count: the third reporter's empty reason and the one without a
    // token come before the report that finally hides the level.
    EXPECT_EQ(send(*server, "POST", reports, R"({"reason":""})", reporters[2].token).status, 400);
    EXPECT_EQ(send(*server, "POST", reports, R"({"reason":"rude"})").status, 401);
    EXPECT_EQ(send(*server, "POST", reports, R"({"reason":"rude"})", reporters[2].token).status,
              204);
    EXPECT_FALSE(listed());
    // To everyone else a hidden level looks like one that does not exist.
    EXPECT_EQ(get(*server, level_path(id)).status, 404);
    EXPECT_EQ(get(*server, level_path(id), author.token).status, 200);  // its author still sees it

    const std::string restore = "/api/operator/levels/" + std::to_string(id) + "/restore";
    // No token gives 401; a token that is not the operator's gives 403, even if it belongs to the
    // level's author.
    EXPECT_EQ(send(*server, "POST", restore, "").status, 401);
    EXPECT_EQ(send(*server, "POST", restore, "", author.token).status, 403);
    EXPECT_EQ(send(*server, "POST", restore, "", "operator-token-for-the-tests-0123456788").status,
              403);
    const nlohmann::json hidden = get(*server, "/api/operator/hidden", OPERATOR_TOKEN).json();
    ASSERT_EQ(hidden["levels"].size(), 1u);
    EXPECT_EQ(hidden["levels"][0]["id"], id);
    EXPECT_EQ(send(*server, "POST", restore, "", OPERATOR_TOKEN).status, 204);
    EXPECT_TRUE(listed());
    // The answer is 202 because the proofs are only queued. One is queued, the level just
    // restored; had it stayed hidden, this count would not show that it is back in use. The test
    // does not wait for that proof, so the removal below has to work whether or not it is done.
    const Answer reprove = send(*server, "POST", "/api/operator/reprove", "", OPERATOR_TOKEN);
    EXPECT_EQ(reprove.status, 202);
    EXPECT_EQ(reprove.json().value("queued", -1), 1);
    EXPECT_EQ(send(*server, "POST", "/api/operator/reprove", "", author.token).status, 403);

    const std::string remove = "/api/operator/levels/" + std::to_string(id) + "/remove";
    EXPECT_EQ(send(*server, "POST", remove, "", author.token).status, 403);
    EXPECT_EQ(send(*server, "POST", remove, "", OPERATOR_TOKEN).status, 204);
    // Removal goes further than hiding: now the author gets 404 as well, and so does a second
    // removal.
    EXPECT_EQ(get(*server, level_path(id), author.token).status, 404);
    EXPECT_EQ(send(*server, "POST", remove, "", OPERATOR_TOKEN).status, 404);
}

// A level keeps its id across versions. The plays, the clear and the vote are made before the
// update so that the end of the test can show that they carry over to the second version.
TEST_F(LevelsApi, AnUpdateKeepsTheOldVersionListedUntilItIsProven) {
    const TestAuthor author = new_author(*server, "updater");
    const TestAuthor player = new_author(*server, "player");
    const int64_t id = proven(author, "Version one", walk_level(10));
    // Fetched now, because after the update the same address serves the new version's replay.
    const std::string replay = get(*server, level_path(id, "/replay")).body;
    EXPECT_EQ(send(*server, "POST", level_path(id, "/plays"), "").status, 204);
    EXPECT_EQ(
        send(*server, "POST", level_path(id, "/clears"), nlohmann::json{{"replay", replay}}.dump())
            .status,
        201);
    EXPECT_EQ(
        send(*server, "POST", level_path(id, "/votes"), R"({"like":true})", player.token).status,
        200);

    // The refusals come before the accepted update: another author's token, no token, and an
    // unknown level with a good token. Each must leave version one alone.
    EXPECT_EQ(send(*server, "PUT", level_path(id), upload_body("Version two", walk_level(11)),
                   player.token)
                  .status,
              403);
    EXPECT_EQ(
        send(*server, "PUT", level_path(id), upload_body("Version two", walk_level(11))).status,
        401);
    EXPECT_EQ(
        send(*server, "PUT", level_path(id + 1000), upload_body("x", walk_level(12)), author.token)
            .status,
        404);
    EXPECT_EQ(send(*server, "PUT", level_path(id), upload_body("Version two", walk_level(11)),
                   author.token)
                  .status,
              202);
    // Seen by players, the first version until the second is proven.
    const nlohmann::json meanwhile = get(*server, level_path(id)).json();
    // The workers may already have finished the proof by this request, so version 2 is allowed
    // here. If version 1 is still shown, its title has to be the old one.
    if (meanwhile["version"] == 1) {
        EXPECT_EQ(meanwhile["title"], "Version one");
    }
    const nlohmann::json after = wait_for_proof(*server, id, author.token);
    // The pending version is gone once its proof has been taken over.
    EXPECT_TRUE(after["pending"].is_null()) << after.dump();
    const nlohmann::json detail = get(*server, level_path(id)).json();
    EXPECT_EQ(detail["version"], 2);
    EXPECT_EQ(detail["title"], "Version two");
    EXPECT_EQ(detail["cols"], 13);
    EXPECT_EQ(detail["plays"], 1);
    EXPECT_EQ(detail["clears"], 1);
    EXPECT_EQ(detail["likes"], 1);
    // Clears are checked against the listed version: the old route is one cell short.
    EXPECT_EQ(send(*server, "POST", level_path(id, "/clears"),
                   nlohmann::json{{"replay", "60 -\n" + replay}}.dump())
                  .status,
              422);
}

// The script holds right for 400 frames. Playing it is enough to prove the level, so no frames are
// searched, yet the route still has a length of its own.
TEST_F(LevelsApi, AnAuthorsReplayProvesWithoutASearch) {
    const TestAuthor author = new_author(*server, "replayer");
    const int64_t id = proven(author, "By replay", walk_level(13), "400 right");
    const nlohmann::json detail = get(*server, level_path(id)).json();
    EXPECT_EQ(detail["proof"]["frames_searched"], 0);
    EXPECT_GT(detail["proof"]["route_frames"], 0);
}

// The order is from the weakest right to the strongest: no token, another author's, the owner's.
// The refused attempts come first because the accepted one ends the level for everybody, its
// author included.
TEST_F(LevelsApi, DeletedByItsAuthorOnly) {
    const TestAuthor author = new_author(*server, "deleter");
    const TestAuthor other = new_author(*server, "other");
    const int64_t id = proven(author, "Short lived", walk_level(14));
    EXPECT_EQ(send(*server, "DELETE", level_path(id), "").status, 401);
    EXPECT_EQ(send(*server, "DELETE", level_path(id), "", other.token).status, 403);
    EXPECT_EQ(send(*server, "DELETE", level_path(id), "", author.token).status, 204);
    EXPECT_EQ(get(*server, level_path(id), author.token).status, 404);
    EXPECT_EQ(send(*server, "DELETE", level_path(id), "", author.token).status, 404);
    // Its bytes are free to publish again.
    EXPECT_EQ(
        send(*server, "POST", "/api/levels", upload_body("Again", walk_level(14)), other.token)
            .status,
        202);
}

TEST_F(LevelsApi, ConcurrentPlaysAndVotesAreEachCountedOnce) {
    const TestAuthor author = new_author(*server, "busy");
    const int64_t id = proven(author, "Busy", walk_level(15));
    // Filled before the threads start and not changed while they run, since they read it by
    // reference.
    std::vector<TestAuthor> voters;
    for (int i = 0; i < 8; ++i)
        voters.push_back(new_author(*server, "voter " + std::to_string(i)));
    constexpr int PLAYERS = 10, PLAYS_EACH = 8;
    std::vector<std::thread> clients;
    // The threads only count their failures here; the check is made once, after they have all
    // ended.
    std::atomic<int> refused = 0;
    for (int p = 0; p < PLAYERS; ++p) {
        clients.emplace_back([&] {
            for (int i = 0; i < PLAYS_EACH; ++i)
                if (send(*server, "POST", level_path(id, "/plays"), "").status != 204) ++refused;
        });
    }
    for (size_t v = 0; v < voters.size(); ++v) {
        // v is copied because the loop changes it while the threads run; the rest is shared by
        // reference.
        clients.emplace_back([&, v] {
            // The even voters 0, 2, 4 and 6 like and the odd ones dislike, which makes four of
            // each.
            const std::string vote = v % 2 == 0 ? R"({"like":true})" : R"({"like":false})";
            if (send(*server, "POST", level_path(id, "/votes"), vote, voters[v].token).status !=
                200)
                ++refused;
        });
    }
    // Joined before anything is read, so that all requests have been answered and no thread still
    // refers to the locals.
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(refused, 0);
    const nlohmann::json detail = get(*server, level_path(id)).json();
    // 10 players with 8 plays each, so 80. A lost update between two requests would show as a
    // smaller number.
    EXPECT_EQ(detail["plays"], PLAYERS * PLAYS_EACH);
    EXPECT_EQ(detail["likes"], 4);
    EXPECT_EQ(detail["dislikes"], 4);
}

class ListingPagesApi : public testing::Test {};

// Three authors with seven levels each make 21, one more than a page holds, so the second page has
// exactly one entry and no successor.
TEST_F(ListingPagesApi, TwentyAPage) {
    ServerProcess server({"--workers", "4"});
    std::vector<std::pair<int64_t, std::string>> sent;
    for (int a = 0; a < 3; ++a) {
        const TestAuthor author = new_author(server, "author " + std::to_string(a));
        for (int i = 0; i < 7; ++i) {
            // 3 + a * 7 + i runs from 3 to 23 without repeating, so no two uploads carry the same
            // level.
            const Answer answer = send(server, "POST", "/api/levels",
                                       upload_body("p", walk_level(3 + a * 7 + i)), author.token);
            ASSERT_EQ(answer.status, 202) << answer.body;
            sent.emplace_back(answer.json()["id"], author.token);
        }
    }
    // With four workers the proofs may end in another order than the uploads. The last check still
    // expects the first level sent at the very end of the listing.
    for (const auto& [id, token] : sent)
        EXPECT_EQ(wait_for_proof(server, id, token)["status"], "proven");
    const nlohmann::json first = get(server, "/api/levels").json();
    EXPECT_EQ(first["levels"].size(), 20u);
    EXPECT_EQ(first["next"], 2);
    const nlohmann::json second = get(server, "/api/levels?page=2").json();
    ASSERT_EQ(second["levels"].size(), 1u);
    EXPECT_TRUE(second["next"].is_null());
    EXPECT_EQ(second["levels"][0]["id"], sent.front().first);  // the oldest, last
}

}  // namespace
