// Hostile and broken requests to every endpoint of a real server: each is refused with a
// clean 4xx in the API's error shape, text that merely looks like SQL or HTML is kept as
// text and only ever sent back as JSON, the stored state stays consistent, and clients
// that trickle their requests hold up no one.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

// nested(2, '[', ']', "x") gives [[x]], so a depth of 100'000 makes a body of 200'000 characters.
std::string nested(size_t depth, char open, char close, const std::string& inside = "") {
    return std::string(depth, open) + inside + std::string(depth, close);
}

// Bodies no endpoint accepts, whatever fields it wants.
struct Hostile {
    const char* what;
    // A std::string and not a char pointer, because one body holds a NUL byte in its middle and
    // has to be sent past it.
    std::string body;
};
// Some bodies are broken JSON, others parse but have the wrong shape, such as null or 12, so a
// server that only checks the syntax would not pass. The s suffix on the NUL body keeps the
// literal's full length; without it the string would end at the NUL.
std::vector<Hostile> hostile_bodies() {
    return {
        {"empty", ""},
        {"not JSON", "name=x&level=y"},
        {"cut off", "{\"name\": \"a"},
        {"a trailing comma", "{\"name\": \"a\",}"},
        {"an array", "[\"a\"]"},
        {"null", "null"},
        {"a number", "12"},
        {"a string", "\"x\""},
        {"two objects", "{}{}"},
        {"an unknown field only", "{\"unknown\": 1}"},
        {"every field the wrong type",
         R"({"name": 1, "title": [], "level": {}, "replay": 5, "like": "yes", "reason": null,
             "player": {}})"},
        {"invalid UTF-8",
         "{\"name\": \"\xFF\xFE\", \"title\": \"\xC0\x80\", \"reason\": \"\xED\xA0\x80\"}"},
        {"a lone surrogate escape", R"({"name": "\ud800", "title": "\udc00", "reason": "\ud800"})"},
        {"a NUL byte", "{\"name\": \"a\0b\"}"s},
        {"huge numbers", R"({"like": 1e999999, "name": 123456789012345678901234567890})"},
        {"a negative zero and exponents", R"({"like": -0e-999999})"},
        {"deep arrays", nested(100'000, '[', ']')},
        {"deep objects", "{\"name\":" + nested(50'000, '{', '}') + "}"},
        {"deep inside a field", "{\"title\": " + nested(20'000, '[', ']') + "}"},
        {"a body over the limit", "{\"name\": \"" + std::string(3 * 1024 * 1024, 'a') + "\"}"},
        {"a field twice", R"({"like": true, "like": false, "reason": "x", "reason": "y"})"},
    };
}

// The cut of a request not sent whole: shorter than the server's default, so the
// trickling clients are cut within seconds.
constexpr auto DEADLINE = 6s;

class HostileInput : public testing::TestWithParam<Backend> {
  protected:
    // Every test starts with one author and one proven level, which the later counts rely on. A
    // failed ASSERT here makes gtest leave out the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        if (!backend_available(GetParam())) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        database = fresh_database(GetParam(), dir.path);
        std::vector<std::string> arguments = serve_arguments(database, dir.path, 2);
        // Passed as plain seconds, here "6". The option goes after the common arguments.
        arguments.insert(arguments.end(), {"--request-deadline", std::to_string(DEADLINE.count())});
        auto started = start_server(TOVEKIN_SERVER, arguments);
        ASSERT_TRUE(started.has_value()) << started.error();
        server = std::move(*started);
        httplib::Client client = next_client();
        owner = *create_author(client, "owner");
        const Reply sent = call(client, "POST", "/api/levels",
                                upload_body("target", walk_level(1), walk_replay()), owner.token);
        ASSERT_EQ(sent.status, 202) << sent.body;
        level = sent.json().value("id", int64_t(0));
        // Waits for the proof, so that the level is public and no job is pending when a test
        // begins.
        ASSERT_EQ(await_proof(client, level, owner.token, 60s).value("status", ""), "proven");
    }

    // Each from an address of its own, as many hostile clients would be.
    httplib::Client next_client() {
        // The counter goes up before use, so the owner in SetUp takes address 1 and every later
        // client a new one. Sharing an address could let a rate limit answer in place of the check
        // under test.
        return loopback_client(server.port, client_address(++clients));
    }

    // A refusal as the API makes them: 4xx, JSON {"error": Name}, nosniff.
    void expect_clean_refusal(const Reply& reply, const std::string& what) {
        EXPECT_GE(reply.status, 400) << what << ": " << reply.body.substr(0, 200);
        EXPECT_LT(reply.status, 500) << what << ": " << reply.body.substr(0, 200);
        const nlohmann::json error = reply.json();
        // The order matters: operator[] on a const json object needs the key to exist, so contains
        // has to come first.
        EXPECT_TRUE(error.is_object() && error.contains("error") && error["error"].is_string())
            << what << ": " << reply.body.substr(0, 200);
        EXPECT_EQ(reply.header("X-Content-Type-Options"), "nosniff") << what;
        EXPECT_TRUE(reply.header("Content-Type").starts_with("application/json")) << what;
    }

    ScratchDir dir;
    std::string database;
    ServiceProcess server;
    ClientAuthor owner;
    int64_t level = 0;
    int clients = 0;
};

TEST_P(HostileInput, EveryEndpointRefusesHostileBodiesCleanly) {
    const std::string at = "/api/levels/" + std::to_string(level);
    // The token field says whether the owner's token goes along, so that a request is not turned
    // away merely for lacking one.
    struct Endpoint {
        const char* method;
        std::string path;
        bool token;
    };
    const Endpoint endpoints[] = {
        {"POST", "/api/authors", false},
        {"POST", "/api/levels", true},
        {"PUT", at, true},
        {"POST", at + "/plays", false},
        {"POST", at + "/clears", false},
        {"POST", at + "/votes", true},
        {"POST", at + "/reports", true},
        {"POST", "/api/operator/reprove", true},
    };
    // Every body goes to every endpoint, 8 times 21 or 168 requests, each from a fresh address. A
    // server brought down by one of them shows up as failures in the requests after it.
    for (const Endpoint& endpoint : endpoints)
        for (const Hostile& hostile : hostile_bodies()) {
            httplib::Client client = next_client();
            const std::string what =
                std::string(endpoint.method) + " " + endpoint.path + " with " + hostile.what;
            const Reply reply = call(client, endpoint.method, endpoint.path, hostile.body,
                                     endpoint.token ? owner.token : "");
            // A play needs no body: it may be counted, never refused with a fault.
            if (endpoint.path.ends_with("/plays") && reply.status == 204) continue;
            expect_clean_refusal(reply, what);
        }
    // Hostile paths and queries.
    const std::string paths[] = {
        "/api/levels/99999999999999999999999",
        "/api/levels/-1",
        "/api/levels/1e3",
        "/api/levels/0x10/file",
        "/api/levels/%00",
        "/api/levels/" + std::to_string(level) + "/../../etc",
        "/api/levels?page=99999999999999999999",
        "/api/levels?page=-1",
        "/api/levels?sort=%27%3B%20DROP%20TABLE%20levels%3B--",
        "/api/levels?character=%FF",
        "/api/levels/" + std::to_string(level + 1000),
        "/api/nothing",
    };
    for (const std::string& path : paths) {
        httplib::Client client = next_client();
        expect_clean_refusal(call(client, "GET", path), "GET " + path);
    }
    // A wrong token or none, where one is needed.
    for (const std::string& token : {"x"s, "' OR '1'='1"s, std::string(4000, 'a')}) {
        httplib::Client client = next_client();
        expect_clean_refusal(call(client, "DELETE", at, "", token),
                             "DELETE with token " + token.substr(0, 20));
    }
    httplib::Client client = next_client();
    // Asked without a token, as any visitor would. The counts of one that follow are the level and
    // author from SetUp, so no hostile request stored or removed either.
    EXPECT_EQ(call(client, "GET", at).status, 200) << "the level is still there";
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM levels"), 1);
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM authors"), 1);
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
}

TEST_P(HostileInput, TheReadersFuzzCorpusAsLevelsIsReadOrRefusedWithItsPlace) {
    const std::filesystem::path corpus =
        std::filesystem::path(TOVEKIN_SOURCE_DIR) / "tests/fuzz/read_level";
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode, so the corpus bytes arrive unchanged by any newline translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // As sent: JSON strings carry only valid UTF-8, so bytes that are not go as U+FFFD.
        const std::string sent =
            nlohmann::json(text.str())
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string request =
            "{\"title\": \"fuzz\", \"level\": " + sent + ", \"replay\": null}";
        httplib::Client client = next_client();
        const Reply reply = call(client, "POST", "/api/levels", request, owner.token);
        const std::string what = entry.path().filename().string();
        // A 409 counts as accepted because the level's text was read and the upload refused for
        // another reason than its syntax.
        if (reply.status == 202 || reply.status == 409) {
            ++accepted;
            continue;
        }
        expect_clean_refusal(reply, what);
        // Narrower than the 4xx checked above: a text that cannot be read must give exactly 400
        // and say where reading failed.
        EXPECT_EQ(reply.status, 400) << what << ": " << reply.body;
        EXPECT_TRUE(reply.json().contains("line") && reply.json().contains("column"))
            << what << ": " << reply.body;
    }
    // Keeps the loop from passing when the corpus is empty or the reader refuses everything.
    EXPECT_GT(accepted, 0) << "the corpus holds readable levels too";
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
}

TEST_P(HostileInput, TextThatLooksLikeSqlOrHtmlIsKeptAsTextAndSentBackOnlyAsJson) {
    const std::string texts[] = {
        "'; DROP TABLE levels; --", "\" OR \"1\"=\"1",           "x'); DELETE FROM authors; --",
        "$1 $2 ?1 :name @p",        "<script>alert(1)</script>", "<img src=x onerror=alert(1)>",
        "\"></a><iframe src=//x>",
    };
    // Walk levels 101 and up, one per text, stay clear of level 1, which SetUp has already
    // uploaded.
    int n = 100;
    for (const std::string& text : texts) {
        httplib::Client client = next_client();
        // Each text gets an author named after it, so the same text passes through the name,
        // title, dialogue, player and report fields in one round.
        const Reply made =
            call(client, "POST", "/api/authors", nlohmann::json{{"name", text}}.dump());
        ASSERT_EQ(made.status, 201) << text << ": " << made.body;
        EXPECT_EQ(made.json().value("name", ""), text);
        const std::string token = made.json().value("token", "");
        // A title, a dialogue line, a player's name, a report's reason.
        nlohmann::json level = nlohmann::json::parse(walk_level(++n));
        // The nested braces make an array holding one object with the keys text and source, which
        // is read back below as start_dialogue[0].text.
        level["start_dialogue"] = {{{"text", text}, {"source", nullptr}}};
        const Reply sent =
            call(client, "POST", "/api/levels", upload_body(text, level.dump()), token);
        ASSERT_EQ(sent.status, 202) << text << ": " << sent.body;
        const int64_t id = sent.json().value("id", int64_t(0));
        const nlohmann::json detail = await_proof(client, id, token, 60s);
        ASSERT_EQ(detail.value("status", ""), "proven") << detail.dump();
        EXPECT_EQ(detail.value("title", ""), text);
        EXPECT_EQ(detail.value("author", ""), text);
        const std::string at = "/api/levels/" + std::to_string(id);
        // The dialogue asks for a key: the proof's own replay wins it.
        const std::string replay = call(client, "GET", at + "/replay").body;
        const Reply clear = call(client, "POST", at + "/clears",
                                 nlohmann::json{{"replay", replay}, {"player", text}}.dump());
        EXPECT_EQ(clear.status, 201) << clear.body;
        const Reply clears = call(client, "GET", at + "/clears");
        // Looks for the text in its JSON form, quotes and escapes included. A text with a double
        // quote is found only if the server escaped it as \", so a raw copy in the answer would
        // not match.
        EXPECT_NE(clears.body.find(nlohmann::json(text).dump()), std::string::npos) << clears.body;
        // Integer division takes any 2xx status: 200, 201 and 204 all give 2.
        EXPECT_EQ(
            call(client, "POST", at + "/reports", nlohmann::json{{"reason", text}}.dump(), token)
                    .status /
                100,
            2);
        const Reply file = call(client, "GET", at + "/file");
        EXPECT_EQ(file.status, 200);
        // An attachment is downloaded by a browser and not shown, so markup inside a level file is
        // not rendered as a page.
        EXPECT_TRUE(file.header("Content-Disposition").starts_with("attachment"))
            << file.header("Content-Disposition");
        EXPECT_EQ(nlohmann::json::parse(file.body)["start_dialogue"][0]["text"], text);
        // Searched for as it is, it finds its level and nothing breaks.
        httplib::Params query = {{"q", text}};
        const Reply found =
            call(client, "GET", "/api/levels?" + httplib::detail::params_to_query_str(query));
        EXPECT_EQ(found.status, 200) << found.body;
        // Covers the answers that carry the text back and those to the requests that brought it: a
        // browser would run the script texts if one of them were served as HTML.
        for (const Reply* reply : {&made, &sent, &clear, &clears, &file, &found})
            EXPECT_FALSE(reply->header("Content-Type").starts_with("text/html")) << text;
    }
    // The owner and one author for each of the 7 texts make 8. A DELETE or DROP that had been
    // carried out would show here or make the query fail.
    EXPECT_EQ(query_count(database, "SELECT COUNT(*) FROM authors"), 1 + int64_t(std::size(texts)));
    EXPECT_EQ(inconsistencies(database), std::vector<std::string>{});
}

// A connection that sends a request's bytes `every` apart, from its own address.
struct Trickle {
    int socket = -1;
    explicit Trickle(int port, int n) {
        socket = loopback_socket(port, client_address(n));
        // The headers are complete but promise 1000 body bytes. At one byte a second that takes
        // over 16 minutes, so only the server's deadline can end the request in time.
        const std::string head =
            "POST /api/authors HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
        // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE
        // would end the test program.
        send(socket, head.data(), head.size(), MSG_NOSIGNAL);
    }
    ~Trickle() { close(socket); }
    // One more byte; false once the server has closed the connection.
    bool drip() {
        char answer[512];
        // A result of 0 means the server closed the connection, and -1 usually that nothing has
        // arrived yet. Answer bytes are read and dropped, since the close is seen only after them.
        // A reset connection is noticed when the send below fails.
        if (recv(socket, answer, sizeof answer, MSG_DONTWAIT) == 0) return false;
        return send(socket, "{", 1, MSG_NOSIGNAL) == 1;
    }
};

TEST_P(HostileInput, ClientsSendingAByteASecondHoldUpNoOneAndAreCutOff) {
    constexpr int TRICKLERS = 4;
    constexpr auto CUT_OFF_PATIENCE = 5 * DEADLINE;  // the whole-request deadline, and more
    // Held by pointer because the destructor closes the socket: copying a Trickle into a growing
    // vector would close it while still in use.
    std::vector<std::unique_ptr<Trickle>> tricklers;
    // Addresses from 900 up stay clear of those next_client hands out, which count from 1 and
    // remain small here.
    for (int i = 0; i < TRICKLERS; ++i)
        tricklers.push_back(std::make_unique<Trickle>(server.port, 900 + i));
    const auto began = std::chrono::steady_clock::now();
    int answered = 0, rounds = 0;
    std::vector<bool> open(TRICKLERS, true);
    // Ends when all four connections are closed, or after 5 times 6, that is 30 seconds, so a
    // server that never cuts them fails the test and does not hang it.
    while (std::ranges::find(open, true) != open.end() &&
           std::chrono::steady_clock::now() - began < CUT_OFF_PATIENCE) {
        for (int i = 0; i < TRICKLERS; ++i)
            if (open[size_t(i)]) open[size_t(i)] = tricklers[size_t(i)]->drip();
        // Others meanwhile: each answered within seconds (a loaded machine's slack), not
        // after the tricklers' requests are cut, tens of seconds on.
        httplib::Client other = next_client();
        // A request stuck behind the tricklers fails after 5 seconds and leaves answered one short
        // of rounds, which the check after the loop reports.
        other.set_read_timeout(5, 0);
        ++rounds;
        if (call(other, "GET", "/api/levels/" + std::to_string(level)).status == 200) ++answered;
        // Sets the pace: one byte for each open connection and one ordinary request about every
        // second.
        std::this_thread::sleep_for(1s);
    }
    EXPECT_EQ(open, std::vector<bool>(TRICKLERS, false)) << "a trickling client was never cut off";
    EXPECT_EQ(answered, rounds) << "others waited behind the trickling clients";
    // With a 6 second deadline and about one round a second, at least 6 rounds are expected. Fewer
    // would mean the server dropped the connections early, and that others were never tested
    // against slow ones.
    EXPECT_GT(rounds, 5) << "the trickling clients were cut off before they trickled";
}

INSTANTIATE_TEST_SUITE_P(Backends, HostileInput,
                         testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backend_name(info.param)); });

}  // namespace
