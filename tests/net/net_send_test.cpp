// The blocking client against servers on 127.0.0.1: every status comes back as an answer
// with its body and the headers a client acts on; a server that is slow, gone, cut off or
// too generous ends the request with its own error, within the request's limits.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "echo_cases.h"
#include "local_servers.h"
#include "net/net_send.h"
#include "net_printing.h"

using namespace std::chrono_literals;

namespace {

// Sets the URL alone, so method, headers and limits stay at the defaults of NetRequest. Each test
// then changes just the field it is about, which keeps the cause of a failure narrow.
NetRequest get(std::string url) {
    NetRequest request;
    request.url = std::move(url);
    return request;
}

// Tight limits, so that a test of a limit ends soon.
NetLimits quick_limits() {
    // Total is the shorter of the two, so a server that accepts and then says nothing is ended by
    // the 300 ms, not by the connect limit. The body cap keeps its default.
    NetLimits limits;
    limits.connect = 2'000ms;
    limits.total = 300ms;
    return limits;
}

}  // namespace

TEST(NetSend, EveryMethodSendsItsBodyAndHeadersAndGetsTheAnswer) {
    LocalServer server;
    add_echo_routes(server.http);
    // Routes are added before the start here and in the other tests, because httplib reads its
    // handler tables from the serving threads without a lock.
    server.start();
    expect_every_method_echoed(server.url("/echo"));
}

TEST(NetSend, RefusalsAreAnswersWithTheirHeaders) {
    LocalServer server;
    // Three refusals cover the three states of Retry-After: absent, a number of seconds, and a
    // date.
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& out) {
        out.status = 404;
        out.set_content("{\"error\":\"NotFound\"}", "application/json");
    });
    server.http.Post("/busy", [](const httplib::Request&, httplib::Response& out) {
        out.status = 429;
        out.set_header("Retry-After", "7");
        out.set_content("{\"error\":\"RateLimited\"}", "application/json");
    });
    server.http.Get("/dated", [](const httplib::Request&, httplib::Response& out) {
        out.status = 503;
        out.set_header("Retry-After", "Fri, 31 Dec 2027 23:59:59 GMT");
    });
    server.start();

    const Result<NetResponse> missing = send_request(get(server.url("/missing")));
    // A 404 must arrive as a value, not as an Error: the error side is kept for requests that got
    // no usable answer. ASSERT stops the test here, since reading through an empty result below
    // would be undefined.
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "{\"error\":\"NotFound\"}");
    EXPECT_EQ(missing->content_type, "application/json");
    EXPECT_EQ(missing->retry_after_seconds, std::nullopt);

    NetRequest busy = get(server.url("/busy"));
    busy.method = NetMethod::Post;
    const Result<NetResponse> limited = send_request(busy);
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(limited->status, 429);
    // The header text "7" is parsed to the number 7. An absent header and one in date form both
    // give nullopt, so a caller can't mistake either for a wait of zero seconds.
    EXPECT_EQ(limited->retry_after_seconds, 7);

    const Result<NetResponse> dated = send_request(get(server.url("/dated")));
    ASSERT_TRUE(dated.has_value());
    EXPECT_EQ(dated->status, 503);
    EXPECT_EQ(dated->retry_after_seconds, std::nullopt) << "a date is not a number of seconds";
}

TEST(NetSend, NeverFollowsARedirect) {
    LocalServer elsewhere;
    // Atomic because the handler counts on a server thread while the test reads the count on its
    // own.
    std::atomic<int> reached{0};
    elsewhere.http.Get("/token-wanted", [&](const httplib::Request&, httplib::Response& out) {
        ++reached;
        out.set_content("caught", "text/plain");
    });
    elsewhere.start();
    LocalServer server;
    server.http.Get("/moved", [&](const httplib::Request&, httplib::Response& out) {
        // 307 asks a client to repeat the same method and body at the new address, so following it
        // would resend the request as it stands.
        out.set_redirect(elsewhere.url("/token-wanted"), 307);
    });
    server.start();

    NetRequest request = get(server.url("/moved"));
    // The header gives the redirect something to leak: a client that followed it could carry the
    // token to the second server.
    request.headers = {{"Authorization", "Bearer secret"}};
    const Result<NetResponse> response = send_request(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 307);
    // The target is handed back in location, which leaves the choice of going there to the caller.
    EXPECT_EQ(response->location, elsewhere.url("/token-wanted"));
    EXPECT_EQ(reached, 0) << "the request and its token went to the other host";
}

TEST(NetSend, KeepsTheBodyWithinItsCap) {
    LocalServer server;
    const std::string thousand(1000, 'x');
    server.http.Get("/sized", [&](const httplib::Request&, httplib::Response& out) {
        out.set_content(thousand, "text/plain");
    });
    // Without a length: the cap holds while the body streams in.
    server.http.Get("/chunked", [&](const httplib::Request&, httplib::Response& out) {
        // The length is not announced, so a client can't refuse this body from its headers. Ten
        // writes of 1000 bytes make 10,000 in total, and done() marks the regular end of the
        // stream.
        out.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 10; ++i)
                sink.write(thousand.data(), thousand.size());
            sink.done();
            return true;
        });
    });
    server.start();

    struct Case {
        const char* path;
        size_t cap;
        std::optional<size_t> size;  // nothing when refused
    };
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999. In the chunked case
    // with a cap of 2500, two writes fit (2000) and the third (3000) goes over, so the refusal
    // must come in the middle of the stream.
    const Case cases[] = {
        {"/sized", 1000, 1000},
        {"/sized", 999, std::nullopt},
        {"/chunked", 10'000, 10'000},
        {"/chunked", 2500, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        NetRequest request = get(server.url(c.path));
        request.limits.max_body = c.cap;
        const Result<NetResponse> response = send_request(request);
        if (c.size) {
            ASSERT_TRUE(response.has_value()) << error_name(response.error());
            EXPECT_EQ(response->body.size(), *c.size);
        } else {
            // The whole result is compared with the error, so a body shortened to the cap would
            // fail here too: too much data is a refusal, never a truncated success.
            EXPECT_EQ(response, std::unexpected(Error::ResponseTooBig));
        }
    }
}

TEST(NetSend, AServerThatNeverAnswersTimesOut) {
    const SilentServer silent;
    NetRequest request = get(silent.url("/"));
    request.limits = quick_limits();
    EXPECT_EQ(send_request(request), std::unexpected(Error::NetworkTimeout));

    // And one that accepts the request and then stalls.
    LocalServer stalling;
    Gate gate;
    stalling.http.Get("/slow", [&](const httplib::Request&, httplib::Response& out) {
        // Holds the handler until the test opens the gate, so the client's 300 ms run out however
        // slow the machine is.
        gate.wait();
        out.set_content("late", "text/plain");
    });
    stalling.start();
    NetRequest slow = get(stalling.url("/slow"));
    slow.limits = quick_limits();
    EXPECT_EQ(send_request(slow), std::unexpected(Error::NetworkTimeout));
    // Opened only after the result is in; it lets the waiting handler return so that the server
    // can finish.
    gate.open();
}

TEST(NetSend, AConnectionNeverAcceptedEndsAtTheConnectLimit) {
    const FullServer full;
    NetRequest request = get(full.url("/"));
    // The limits are far apart on purpose. A timeout after 300 ms can only be the connect limit,
    // as the total would need a full minute.
    request.limits.connect = 300ms;
    request.limits.total = 60s;
    // Were the connect limit not kept, the cancel would end the request instead.
    std::atomic<bool> cancelled{false};
    // Up to 100 sleeps of 100 ms, so about 10 s, before it cancels. A cancelled request reports
    // OperationAborted, so the check below would fail instead of holding the test for 60 s.
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !cancelled; ++i)
            std::this_thread::sleep_for(100ms);
        cancelled = true;
    });
    EXPECT_EQ(send_request(request, &cancelled), std::unexpected(Error::NetworkTimeout));
    // Set before the join, so the watchdog leaves its loop after at most one more sleep instead of
    // using up its 10 s.
    cancelled = true;
    watchdog.join();
}

TEST(NetSend, ACutConnectionIsLost) {
    // The second reply promises 100 bytes and brings 11. The third announces a chunk of
    // hexadecimal 10, which is 16 bytes, and brings 5. In both the status line is a good 200, yet
    // the answer must not count as complete.
    const std::string cases[] = {
        "",  // closed before a byte of the answer
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort",
    };
    for (const std::string& reply : cases) {
        SCOPED_TRACE(reply);
        const CuttingServer server(reply);
        NetRequest request = get(server.url("/"));
        // A client that missed the close would run into the 300 ms and report NetworkTimeout,
        // which this check tells apart from ConnectionLost.
        request.limits = quick_limits();
        EXPECT_EQ(send_request(request), std::unexpected(Error::ConnectionLost));
    }
}

TEST(NetSend, NamesWhyNothingCouldBeSent) {
    NetRequest refused = get(local_url(closed_port(), "/"));
    // Nothing listens on that port, so the connection fails before any byte is sent; that is kept
    // distinct from a connection lost later.
    EXPECT_EQ(send_request(refused), std::unexpected(Error::ConnectionRefused));

    EXPECT_EQ(send_request(get("ftp://127.0.0.1/")), std::unexpected(Error::InvalidUrl));

    // A header that would end early and add another of the caller's choosing is not sent.
    LocalServer server;
    std::atomic<int> reached{0};
    server.http.Get("/", [&](const httplib::Request&, httplib::Response&) { ++reached; });
    server.start();
    // Covers a full CR LF, a bare LF and a CR at the very end, since some servers take a lone LF
    // as the end of a header line.
    for (const char* value : {"t0k\r\nX-Admin: yes", "t0k\nX: y", "t0k\r"}) {
        NetRequest injected = get(server.url("/"));
        injected.headers = {{"Authorization", std::string("Bearer ") + value}};
        EXPECT_EQ(send_request(injected), std::unexpected(Error::InvalidCharacter)) << value;
    }
    NetRequest bad_name = get(server.url("/"));
    // A space is not allowed in an HTTP header name, so names are checked as well as values.
    bad_name.headers = {{"Bad Name", "x"}};
    EXPECT_EQ(send_request(bad_name), std::unexpected(Error::InvalidCharacter));
    // One count over all four bad requests: each must be refused before it reaches the server, not
    // after.
    EXPECT_EQ(reached, 0);
}

TEST(NetSend, StopsOnceCancelled) {
    LocalServer server;
    Gate gate;
    server.http.Get("/slow", [&](const httplib::Request&, httplib::Response& out) {
        gate.wait();
        out.set_content("late", "text/plain");
    });
    server.start();

    std::atomic<bool> cancelled{false};
    NetRequest request = get(server.url("/slow"));
    request.limits.total = 60s;  // far beyond the test: only the cancel can end it
    std::thread canceller([&] {
        // Cancelling only after the handler has been reached makes this a test of a request in
        // flight, not of one cancelled before it was sent.
        gate.wait_for_arrival();
        cancelled = true;
    });
    EXPECT_EQ(send_request(request, &cancelled), std::unexpected(Error::OperationAborted));
    // Joined before the gate opens, as the thread uses both the gate and the flag by reference.
    canceller.join();
    gate.open();
}
