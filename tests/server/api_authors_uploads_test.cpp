// Accounts and uploads over HTTP, on a server that proves nothing (no workers), so every
// level stays queued: what is refused, what is accepted, and who sees what.
#include <gtest/gtest.h>

#include "server_process.h"

namespace {

// Sends good and bad requests to a running server and checks the status, the error name and the
// JSON that come back. Each test gets its own ServerProcess from SetUp, and TearDown ends it, so
// names and levels sent in one test meet only requests of that same test. Within a test the
// requests build on each other, so their order matters. The upload tests first make authors, then
// use their tokens to send, update and read levels that stay queued throughout.
class AuthorsApi : public testing::Test {
  protected:
    void SetUp() override { server = new ServerProcess({"--workers", "0"}); }
    // GoogleTest calls this even when SetUp fails; the pointer is null between tests, so the
    // delete is then harmless.
    void TearDown() override {
        delete server;
        server = nullptr;
    }
    static ServerProcess* server;
};
ServerProcess* AuthorsApi::server = nullptr;

struct AuthorCase {
    const char* what;
    std::string body;
    int status;
    const char* error;  // nullptr when accepted
};

TEST_F(AuthorsApi, NamesAreCheckedAndTokensShownOnce) {
    // Eighty bytes but forty letters: accepted here while 41 plain letters are refused, so the
    // limit counts characters, not bytes.
    const std::string forty_accented = [] {
        std::string name;
        for (int i = 0; i < 40; ++i)
            name += "\xc3\xa9";  // é
        return name;
    }();
    const AuthorCase cases[] = {
        {"a plain name", R"({"name":"ann"})", 201, nullptr},
        {"SQL in the name is only text", R"({"name":"x'); DROP TABLE authors;--"})", 201, nullptr},
        {"forty two-byte letters", "{\"name\":\"" + forty_accented + "\"}", 201, nullptr},
        {"the same name again", R"({"name":"ann"})", 409, "NameTaken"},
        {"an empty name", R"({"name":""})", 400, "InvalidName"},
        {"only spaces", R"({"name":"   "})", 400, "InvalidName"},
        {"forty-one letters", "{\"name\":\"" + std::string(41, 'a') + "\"}", 400, "InvalidName"},
        {"a control character", R"({"name":"a\u0007b"})", 400, "InvalidName"},
        {"a line break", R"({"name":"a\nb"})", 400, "InvalidName"},
        {"invalid UTF-8", "{\"name\":\"a\xff\"}", 400, "BadRequest"},
        {"a number for the name", R"({"name":5})", 400, "BadRequest"},
        {"the name twice", R"({"name":"x","name":"y"})", 400, "BadRequest"},
        {"an unknown field", R"({"name":"zed","admin":true})", 400, "BadRequest"},
        {"no name", R"({})", 400, "BadRequest"},
        {"not JSON", "name=ann", 400, "BadRequest"},
        {"an array", R"(["ann"])", 400, "BadRequest"},
        {"deep nesting", std::string(10000, '[') + std::string(10000, ']'), 400, "BadRequest"},
        {"text after the object", R"({"name":"amy"} x)", 400, "BadRequest"},
    };
    for (const AuthorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = send(*server, "POST", "/api/authors", c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body;
        EXPECT_EQ(answer.header("Content-Type"), "application/json");
        EXPECT_EQ(answer.header("X-Content-Type-Options"), "nosniff");
        const nlohmann::json json = answer.json();
        if (c.error != nullptr) {
            EXPECT_EQ(json.value("error", ""), c.error);
            continue;
        }
        // Reached only for accepted rows, whose bodies are valid JSON; parsing a refused body such
        // as "name=ann" here would throw.
        EXPECT_EQ(json["name"], nlohmann::json::parse(c.body)["name"]);
        const std::string token = json.value("token", "");
        EXPECT_EQ(token.size(), 64u);  // 256 bits in hex
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(AuthorsApi, UnknownPathsAndMethodsAreRefusedAsJson) {
    const Answer missing = get(*server, "/api/nothing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json().value("error", ""), "NotFound");
    const Answer wrong_method = send(*server, "DELETE", "/api/authors", "");
    EXPECT_EQ(wrong_method.status, 405);
    EXPECT_EQ(wrong_method.header("Allow"), "POST");
    EXPECT_EQ(get(*server, "/api/levels/0").status, 404);
    EXPECT_EQ(get(*server, "/api/levels/abc").status, 404);
    // Twenty digits exceed even an unsigned 64-bit integer, so the id must be refused, not wrapped
    // round to some other level.
    EXPECT_EQ(get(*server, "/api/levels/99999999999999999999").status, 404);
}

// Adds nothing to the fixture; it gives the upload tests a suite name of their own.
class UploadsApi : public AuthorsApi {};

// A row that leaves line at 0 skips the position check.
struct UploadCase {
    const char* what;
    std::string body;
    bool with_token;
    int status;
    const char* error;
    int line = 0;  // where the reader stopped, when it refused the level
    int column = 0;
};

TEST_F(UploadsApi, LevelsAreReadStrictlyBeforeTheyAreQueued) {
    const TestAuthor author = new_author(*server, "uploader");
    const std::string good = walk_level(3);
    std::string huge_level = walk_level(3);
    // The padding goes in before the last character, so it lies inside the level text, which alone
    // then passes 1,048,576 bytes.
    huge_level.insert(huge_level.size() - 1, std::string(1'048'576, ' '));
    const UploadCase cases[] = {
        {"no token", upload_body("t", good), false, 401, "Unauthorized"},
        {"a broken level", upload_body("t", "{\"tiles\":[[\"air\"]],\n  \"start\": oops}"), true,
         400, "SyntaxError", 2, 12},
        {"an unknown field", upload_body("t", "{\"tilez\":[]}"), true, 400, "UnknownField", 1, 9},
        {"an empty title", upload_body("", good), true, 400, "InvalidTitle"},
        {"a title with a tab", upload_body("a\tb", good), true, 400, "InvalidTitle"},
        {"a level over 1 MiB", upload_body("t", huge_level), true, 413, "PayloadTooLarge"},
        {"a replay that is not a script", upload_body("t", good, "right for a while"), true, 400,
         "InvalidReplay"},
        {"the level as a number", R"({"title":"t","level":5,"replay":null})", true, 400,
         "BadRequest"},
        {"no level", R"({"title":"t"})", true, 400, "BadRequest"},
        {"a good level", upload_body("<b>Walk</b>", good), true, 202, nullptr},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer =
            send(*server, "POST", "/api/levels", c.body, c.with_token ? author.token : "");
        EXPECT_EQ(answer.status, c.status) << answer.body;
        const nlohmann::json json = answer.json();
        if (c.error == nullptr) {
            EXPECT_EQ(json.value("status", ""), "queued");
            EXPECT_GT(json.value("id", 0), 0);
            continue;
        }
        EXPECT_EQ(json.value("error", ""), c.error);
        if (c.line != 0) {
            EXPECT_EQ(json.value("line", 0), c.line);
            EXPECT_EQ(json.value("column", 0), c.column);
        }
    }
    // This level is already queued, so 401 rather than 409 shows that the token is checked before
    // duplicates.
    EXPECT_EQ(send(*server, "POST", "/api/levels", upload_body("t", good), "not-a-token").status,
              401);
}

TEST_F(UploadsApi, TheSameCanonicalLevelIsTakenOnce) {
    const TestAuthor first = new_author(*server, "first");
    const TestAuthor second = new_author(*server, "second");
    const int64_t id = new_level(*server, first, "a", walk_level(7));
    ASSERT_NE(id, 0);
    // Other spacing, the same level once written again.
    nlohmann::json respaced = nlohmann::json::parse(walk_level(7));
    // dump() writes no spaces and sorts object keys, so the text may differ while the level does
    // not. A second author sends it, so duplicates are found across authors, and the refusal
    // carries the id of the level already held.
    const Answer again =
        send(*server, "POST", "/api/levels", upload_body("b", respaced.dump()), second.token);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json().value("error", ""), "DuplicateLevel");
    EXPECT_EQ(again.json().value("id", int64_t(0)), id);
    // Its author may send it again as an update (with a replay, say).
    const std::string path = level_path(id);
    EXPECT_EQ(send(*server, "PUT", path, upload_body("a", respaced.dump()), first.token).status,
              202);
    // The same update that its author may make is forbidden to anyone else, even with a valid
    // token.
    EXPECT_EQ(send(*server, "PUT", path, upload_body("a", respaced.dump()), second.token).status,
              403);
}

TEST_F(UploadsApi, ALevelNotYetProvenIsSeenOnlyByItsAuthor) {
    const TestAuthor author = new_author(*server, "private");
    const TestAuthor other = new_author(*server, "curious");
    const int64_t id = new_level(*server, author, "Mine", walk_level(9));
    ASSERT_NE(id, 0);
    const std::string path = level_path(id);
    const Answer own = get(*server, path, author.token);
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(own.json().value("status", ""), "queued");
    EXPECT_EQ(own.json().value("title", ""), "Mine");
    // Neither token is the owner's, and each request gets 404, the same status as an id that does
    // not exist.
    for (const std::string& token : {std::string(), other.token}) {
        for (const char* part : {"", "/file", "/replay", "/route.png", "/clears"})
            EXPECT_EQ(get(*server, path + part, token).status, 404) << part;
        EXPECT_EQ(send(*server, "POST", path + "/plays", "", token).status, 404);
    }
    const nlohmann::json listing = get(*server, "/api/levels").json();
    for (const auto& level : listing["levels"])
        EXPECT_NE(level["title"], "Mine");
}

TEST_F(UploadsApi, AnAuthorHasTenProofsQueuedAtMost) {
    const TestAuthor author = new_author(*server, "prolific");
    int accepted = 0;
    Answer last;
    // Each turn sends a different level, 20 to 31, so no refusal can come from a duplicate. With
    // no workers the queue never drains: ten are accepted, the eleventh and twelfth are refused,
    // and last ends up holding the twelfth answer.
    for (int i = 0; i < 12; ++i) {
        last = send(*server, "POST", "/api/levels", upload_body("q", walk_level(20 + i)),
                    author.token);
        if (last.status == 202) ++accepted;
    }
    EXPECT_EQ(accepted, 10);
    EXPECT_EQ(last.status, 429);
    EXPECT_EQ(last.json().value("error", ""), "QuotaExceeded");
    EXPECT_FALSE(last.header("Retry-After").empty());
}

}  // namespace
