// The WinHTTP client against a server of the Linux build (tests/net/net_test_server) on
// 127.0.0.1: answers with their statuses, bodies and headers, redirects left alone, the
// body's cap, the time limit, a port where nothing listens, and the frame loop's calls.
// TOVEKIN_NET_SERVER holds the server's address, TOVEKIN_NET_CLOSED_PORT the closed port.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "echo_cases.h"
#include "net/net_call.h"
#include "net/net_send.h"
#include "net_printing.h"

using namespace std::chrono_literals;

namespace {

std::string server(const std::string& path) {
    const char* base = std::getenv("TOVEKIN_NET_SERVER");
    return std::string(base ? base : "http://127.0.0.1:1") + path;
}

NetRequest get(const std::string& path) {
    NetRequest request;
    request.url = server(path);
    return request;
}

}  // namespace

TEST(WindowsNetSend, EveryMethodSendsItsBodyAndHeaders) {
    expect_every_method_echoed(server("/echo"));
}

TEST(WindowsNetSend, RefusalsAreAnswersAndRedirectsAreNotFollowed) {
    const Result<NetResponse> missing = send_request(get("/missing"));
    ASSERT_TRUE(missing.has_value()) << error_name(missing.error());
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "{\"error\":\"NotFound\"}");

    NetRequest busy = get("/busy");
    busy.method = NetMethod::Post;
    const Result<NetResponse> limited = send_request(busy);
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->retry_after_seconds, 7);

    const Result<NetResponse> moved = send_request(get("/moved"));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->status, 307);
    EXPECT_EQ(moved->location, server("/elsewhere"));
    const Result<NetResponse> hits = send_request(get("/hits"));
    ASSERT_TRUE(hits.has_value());
    EXPECT_EQ(hits->body, "0") << "the redirect was followed";
}

TEST(WindowsNetSend, KeepsTheLimits) {
    for (const char* path : {"/sized", "/chunked"}) {
        NetRequest capped = get(path);
        capped.limits.max_body = 999;
        EXPECT_EQ(send_request(capped), std::unexpected(Error::ResponseTooBig)) << path;
        capped.limits.max_body = 10'000;
        EXPECT_TRUE(send_request(capped).has_value()) << path;
    }
    NetRequest slow = get("/slow");
    slow.limits.total = 500ms;
    EXPECT_EQ(send_request(slow), std::unexpected(Error::NetworkTimeout));

    const char* closed = std::getenv("TOVEKIN_NET_CLOSED_PORT");
    NetRequest refused;
    refused.url = std::string("http://127.0.0.1:") + (closed ? closed : "1") + "/";
    EXPECT_EQ(send_request(refused), std::unexpected(Error::ConnectionRefused));

    NetRequest injected = get("/echo");
    injected.headers = {{"Authorization", "t0k\r\nX-Admin: yes"}};
    EXPECT_EQ(send_request(injected), std::unexpected(Error::InvalidCharacter));
}

TEST(WindowsNetCall, AnswersArriveWhilePolled) {
    NetCall call = start_call(get("/echo"));
    std::optional<Result<NetResponse>> result;
    for (int frame = 0; frame < 10'000 && !result; ++frame) {
        result = poll_call(call);
        if (!result) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value()) << error_name(result->error());
    EXPECT_EQ((*result)->body, "GET /echo [] ");
    EXPECT_FALSE(call_pending(call));
}
