// The frame loop's calls on the desktop: a detached thread per call, so that cancelling
// never waits for a slow server; the thread ends within the request's limits, and the state
// it writes to lives as long as either side holds it. At the program's end the calls still
// running are cancelled and given a moment to end: a thread still starting while the
// process exits can deadlock the sanitizer builds' leak check.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "net/net_call.h"
#include "net/net_send.h"

struct NetCallState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<Result<NetResponse>> result;  // set once, under the mutex
};

namespace {

// How long the program's end waits for calls it has cancelled.
constexpr std::chrono::seconds WAIT_AT_EXIT{2};

struct RunningCalls {
    std::mutex mutex;
    std::condition_variable ended;
    std::set<std::shared_ptr<NetCallState>> calls;
};

// Never destroyed: a thread that outlives the wait at exit still finds it.
RunningCalls& running_calls() {
    static RunningCalls* const calls = new RunningCalls;
    return *calls;
}

struct StopCallsAtExit {
    ~StopCallsAtExit() {
        RunningCalls& running = running_calls();
        std::unique_lock lock(running.mutex);
        for (const std::shared_ptr<NetCallState>& call : running.calls)
            call->cancelled = true;
        running.ended.wait_for(lock, WAIT_AT_EXIT, [&] { return running.calls.empty(); });
    }
};

}  // namespace

NetCall start_call(NetRequest request) {
    static StopCallsAtExit stop_at_exit;
    auto shared = std::make_shared<NetCallState>();
    if (Result<void> checked = check_request(request); !checked) {
        shared->result = std::unexpected(checked.error());
    } else {
        RunningCalls& running = running_calls();
        try {
            {
                const std::lock_guard lock(running.mutex);
                running.calls.insert(shared);
            }
            std::thread([shared, request = std::move(request), &running] {
                Result<NetResponse> result = send_request(request, &shared->cancelled);
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->result = std::move(result);
                }
                const std::lock_guard lock(running.mutex);
                running.calls.erase(shared);
                running.ended.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            const std::lock_guard lock(running.mutex);
            running.calls.erase(shared);
            shared->result = std::unexpected(Error::SystemResources);
        } catch (const std::bad_alloc&) {
            const std::lock_guard lock(running.mutex);
            running.calls.erase(shared);
            shared->result = std::unexpected(Error::OutOfMemory);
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
