// What the clients send the community service and read of its answers: bodies that carry
// any text, the line for each refusal, the status of the version still being proven, and
// a token that goes only where nothing between can read it.

#include "community/service_api.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "community/service_request.h"

namespace {

// Checks the text that passes between client and community service, with no server running.
// Request bodies are parsed back and compared with what went in, made-up responses are turned into
// one-line refusals, and progress answers are read into a state that says whether proving goes on.
// The last test builds whole requests and looks at their address and headers. The tests share no
// state, so they can run in any order.
NetResponse answer(int status, std::string body, std::optional<int64_t> retry_after = {}) {
    NetResponse response;
    response.status = status;
    response.body = std::move(body);
    response.retry_after_seconds = retry_after;
    return response;
}

// Names are compared case-sensitively and the first match wins, so a header spelled with other
// capitals counts as absent.
std::optional<std::string> header(const NetRequest& request, const std::string& name) {
    for (const NetHeader& h : request.headers)
        if (h.name == name) return h.value;
    return std::nullopt;
}

}  // namespace

TEST(ServiceApi, BodiesCarryAnyTextAsItIs) {
    const std::string title = "Quotes \" and \\ and a line\nand <b>markup</b>";
    // The explicit length keeps the bytes after the embedded null: 13 of JSON, a newline, the null
    // and 4 of "tail" make 19. Built from the literal alone, the string would end after 14.
    const std::string level = std::string("{\"tiles\": []}\n\0tail", 19);
    for (const std::optional<std::string>& replay :
         {std::optional<std::string>{}, std::optional<std::string>{"# win\n30 right\n"}}) {
        rapidjson::Document body;
        body.Parse(upload_request_json(title, level, replay).c_str());
        ASSERT_FALSE(body.HasParseError());
        // The length is passed along because a C string would stop at the first null byte and hide
        // a truncated level.
        EXPECT_EQ(std::string(body["title"].GetString(), body["title"].GetStringLength()), title);
        EXPECT_EQ(std::string(body["level"].GetString(), body["level"].GetStringLength()), level);
        if (replay) {
            EXPECT_EQ(std::string(body["replay"].GetString()), *replay);
        } else {
            // rapidjson's operator[] requires the member to exist, so the body has to carry replay
            // as an explicit null rather than leave it out.
            EXPECT_TRUE(body["replay"].IsNull());
        }
    }
    rapidjson::Document author;
    author.Parse(author_request_json("Ann \"A\"").c_str());
    EXPECT_EQ(std::string(author["name"].GetString()), "Ann \"A\"");
}

TEST(ServiceApi, SaysWhyInOneLine) {
    struct Case {
        NetResponse response;
        const char* line;
    };
    // The waiting time may come from the response's retry_after_seconds, as with 30, or from
    // retry_after in the body, as with 600. A body that is not JSON, or has no error field, falls
    // back to the HTTP status.
    const Case cases[] = {
        {answer(400, R"({"error":"SyntaxError","line":3,"column":7})"),
         "SyntaxError at line 3, column 7"},
        {answer(400, R"({"error":"InvalidReplay","line":12})"), "InvalidReplay at line 12"},
        {answer(400, R"({"error":"InvalidTitle"})"), "InvalidTitle"},
        {answer(409, R"({"error":"DuplicateLevel","id":12})"),
         "DuplicateLevel: the same level is published already as level 12"},
        {answer(413, R"({"error":"PayloadTooLarge"})"),
         "PayloadTooLarge: larger than the server takes"},
        {answer(429, R"({"error":"RateLimited"})", 30), "RateLimited: try again in 30 s"},
        {answer(429, R"({"error":"QuotaExceeded","retry_after":600})"),
         "QuotaExceeded: try again in 600 s"},
        {answer(401, R"({"error":"Unauthorized"})"),
         "Unauthorized: the server does not know this author's token"},
        {answer(503, "<html>Service Unavailable</html>"), "the server answered HTTP 503"},
        {answer(500, R"({"message":"no kind"})"), "the server answered HTTP 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.body);
        EXPECT_EQ(refusal_line(c.response), c.line);
    }
}

TEST(ServiceApi, FollowsTheVersionStillBeingProven) {
    const std::optional<UploadState> listed = upload_progress_from_json(
        R"({"id":4,"status":"unproven","reason":"out of time","pending":null})");
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->id, 4);
    EXPECT_EQ(listed->status, "unproven");
    EXPECT_EQ(listed->reason, "out of time");
    // With pending null, the listed version's own status decides, and "unproven" is a final one.
    EXPECT_FALSE(upload_in_progress(*listed));

    const std::optional<UploadState> pending = upload_progress_from_json(
        R"({"id":4,"status":"proven","reason":"","pending":{"version":2,"status":"proving","reason":""}})");
    ASSERT_TRUE(pending.has_value());
    // Version 2 is still being proven, so its status replaces the "proven" of the listed version;
    // otherwise a client would stop waiting too early.
    EXPECT_EQ(pending->status, "proving") << "the listed version's status was taken";
    EXPECT_TRUE(upload_in_progress(*pending));

    // Each of these lacks something required: a document, an object, the id, the status, or the
    // status inside pending. The reader gives no value instead of a half-filled state.
    for (const char* broken : {"", "[]", R"({"status":"queued"})", R"({"id":4})",
                               R"({"id":4,"status":"proven","pending":{"version":2}})"}) {
        EXPECT_FALSE(upload_progress_from_json(broken).has_value()) << broken;
    }
    // An empty token is refused although the field is there; the next line differs only in the
    // token and is accepted.
    EXPECT_FALSE(new_author_from_json(R"({"author":1,"name":"ann","token":""})").has_value());
    EXPECT_TRUE(new_author_from_json(R"({"author":1,"name":"ann","token":"t"})").has_value());
}

TEST(ServiceRequest, TheTokenGoesOnlyWhereNothingBetweenCanReadIt) {
    struct Case {
        const char* server;
        bool carries_token;
    };
    // Plain HTTP carries the token to the loopback address, where it stays on the machine. To
    // another host it needs HTTPS; without it the request is still built, only without the
    // Authorization header.
    const Case cases[] = {
        {"http://127.0.0.1:8480", true},
        {"https://levels.example", true},
        {"http://levels.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        const NetRequest request =
            service_request(NetMethod::Put, c.server, "/api/levels/3", "t0k", "{}");
        EXPECT_EQ(request.url, std::string(c.server) + "/api/levels/3");
        EXPECT_EQ(header(request, "Authorization"),
                  c.carries_token ? std::optional<std::string>("Bearer t0k") : std::nullopt);
        EXPECT_EQ(header(request, "Content-Type"), "application/json");
    }
    // Called without token and body, the same function adds neither header, so Content-Type goes
    // with a body and not with every request.
    const NetRequest plain =
        service_request(NetMethod::Get, "http://127.0.0.1:8480", "/api/levels");
    EXPECT_EQ(header(plain, "Authorization"), std::nullopt);
    EXPECT_EQ(header(plain, "Content-Type"), std::nullopt);
}
