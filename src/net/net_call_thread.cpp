// The frame loop's calls on the desktop: a detached thread per call, so that cancelling
// or a program ending never waits for a slow server; the thread ends within the request's
// limits, and the state it writes to lives as long as either side holds it.

#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "net/net_call.h"
#include "net/net_send.h"

struct NetCallState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<Result<NetResponse>> result;  // set once, under the mutex
};

NetCall start_call(NetRequest request) {
    auto shared = std::make_shared<NetCallState>();
    if (Result<void> checked = check_request(request); !checked) {
        shared->result = std::unexpected(checked.error());
    } else {
        try {
            std::thread([shared, request = std::move(request)] {
                Result<NetResponse> result = send_request(request, &shared->cancelled);
                const std::lock_guard lock(shared->mutex);
                shared->result = std::move(result);
            }).detach();
        } catch (const std::system_error&) {
            shared->result = std::unexpected(Error::SystemResources);
        }
    }
    // The frame loop's handle keeps the state alive beside the thread's, and marks the call
    // cancelled when its last copy goes.
    NetCallState* raw = shared.get();
    return NetCall{std::shared_ptr<NetCallState>(
        raw, [keep = std::move(shared)](NetCallState* state) { state->cancelled = true; })};
}

std::optional<Result<NetResponse>> poll_call(NetCall& call) {
    if (!call.state) return std::nullopt;
    std::optional<Result<NetResponse>> taken;
    {
        const std::lock_guard lock(call.state->mutex);
        if (!call.state->result) return std::nullopt;
        taken = std::move(call.state->result);
    }
    call.state.reset();
    return taken;
}

void cancel_call(NetCall& call) {
    if (!call.state) return;
    call.state->cancelled = true;
    call.state.reset();
}
