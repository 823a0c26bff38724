// The frame loop's form: a call started in one frame is looked at in later ones, gives
// nothing while the server holds its answer, its result once, and can be given up at any
// time without waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "local_servers.h"
#include "net/net_call.h"
#include "net_printing.h"

using namespace std::chrono_literals;

namespace {

// Polls as a frame loop would, a frame every millisecond, until the result comes; gives
// up (and fails the test) after many seconds' worth of frames.
Result<NetResponse> poll_until_done(NetCall& call, int* frames_waited = nullptr) {
    for (int frame = 0; frame < 20'000; ++frame) {
        if (std::optional<Result<NetResponse>> result = poll_call(call)) {
            if (frames_waited) *frames_waited = frame;
            return std::move(*result);
        }
        std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "the call never ended";
    return std::unexpected(Error::Unexpected);
}

struct HeldServer {
    LocalServer server;
    Gate gate;
    HeldServer() {
        server.http.Get("/held", [this](const httplib::Request&, httplib::Response& out) {
            gate.wait();
            out.set_content("{\"status\":\"proven\"}", "application/json");
        });
        server.start();
    }
    ~HeldServer() { gate.open(); }
};

}  // namespace

TEST(NetCall, GivesNothingWhileTheServerHoldsItsAnswerThenTheAnswerOnce) {
    HeldServer held;
    NetRequest request;
    request.url = held.server.url("/held");
    NetCall call = start_call(request);
    held.gate.wait_for_arrival();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(poll_call(call).has_value()) << "frame " << frame;
        EXPECT_TRUE(call_pending(call));
    }
    held.gate.open();
    const Result<NetResponse> response = poll_until_done(call);
    ASSERT_TRUE(response.has_value()) << error_name(response.error());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "{\"status\":\"proven\"}");
    EXPECT_FALSE(call_pending(call));
    EXPECT_FALSE(poll_call(call).has_value()) << "a result is given once";
}

TEST(NetCall, ErrorsComeAsResults) {
    NetRequest bad;
    bad.url = "gopher://127.0.0.1/";
    NetCall refused_at_once = start_call(bad);
    const std::optional<Result<NetResponse>> first = poll_call(refused_at_once);
    ASSERT_TRUE(first.has_value()) << "an address that cannot be used is known at once";
    EXPECT_EQ(*first, std::unexpected(Error::InvalidUrl));

    NetRequest gone;
    gone.url = local_url(closed_port(), "/api/levels");
    NetCall call = start_call(gone);
    EXPECT_EQ(poll_until_done(call), std::unexpected(Error::ConnectionRefused));

    const SilentServer silent;
    NetRequest slow;
    slow.url = silent.url("/");
    slow.limits.total = 200ms;
    NetCall timed = start_call(slow);
    EXPECT_EQ(poll_until_done(timed), std::unexpected(Error::NetworkTimeout));
}

TEST(NetCall, ManyCallsRunSideBySide) {
    HeldServer held;
    NetRequest request;
    request.url = held.server.url("/held");
    std::vector<NetCall> calls;
    for (int i = 0; i < 4; ++i)
        calls.push_back(start_call(request));
    held.gate.open();
    for (NetCall& call : calls) {
        const Result<NetResponse> response = poll_until_done(call);
        ASSERT_TRUE(response.has_value()) << error_name(response.error());
        EXPECT_EQ(response->status, 200);
    }
}

TEST(NetCall, CancellingLeavesNothingToWaitFor) {
    HeldServer held;
    NetRequest request;
    request.url = held.server.url("/held");
    request.limits.total = 60s;  // only the cancel ends it
    NetCall call = start_call(request);
    held.gate.wait_for_arrival();
    cancel_call(call);
    EXPECT_FALSE(call_pending(call));
    EXPECT_FALSE(poll_call(call).has_value());
    cancel_call(call);  // again: nothing happens

    // A call simply dropped is given up the same way; the server lets its handlers go
    // when the test ends, and the program does not wait for either.
    { NetCall dropped = start_call(request); }
}
