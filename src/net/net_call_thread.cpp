// The frame loop's calls on the desktop: a thread per call, so that cancelling never waits
// for a slow server; the thread ends within the request's limits, and the state it writes
// to lives as long as either side holds it. Ended threads are joined when the next call
// starts, and the rest, cancelled, at the program's end.

#include <atomic>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "net/net_call.h"
#include "net/net_send.h"
#include "net/net_send_client.h"

struct NetCallState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<Result<NetResponse>> result;  // set once, under the mutex
};

namespace {

// A call's thread, kept so that the program's end can wait for it: a thread still running
// while the process exits can deadlock the sanitizer builds' leak check, or leave its
// thread's state unfreed.
struct CallThread {
    std::shared_ptr<NetCallState> state;
    std::shared_ptr<std::atomic<bool>> done;
    std::thread thread;
};

struct CallThreads {
    std::mutex mutex;
    std::vector<CallThread> threads;
};

// Never destroyed, so that it outlives whatever still uses it at exit.
CallThreads& call_threads() {
    static CallThreads* const threads = new CallThreads;
    return *threads;
}

// Joins the threads whose calls have ended (their threads end at once after).
void join_ended(CallThreads& all) {
    std::erase_if(all.threads, [](CallThread& t) {
        if (!*t.done) return false;
        t.thread.join();
        return true;
    });
}

// At the program's end: every call still running is cancelled, and its thread waited for.
// A cancelled request ends within moments, or at the latest within its time limits.
struct JoinCallsAtExit {
    ~JoinCallsAtExit() {
        CallThreads& all = call_threads();
        std::vector<CallThread> threads;
        {
            const std::lock_guard lock(all.mutex);
            threads.swap(all.threads);
        }
        for (CallThread& t : threads)
            t.state->cancelled = true;
        for (CallThread& t : threads)
            t.thread.join();
    }
};

}  // namespace

NetCall start_call(NetRequest request) {
    // The client's set-up first, so its libraries' clean-up at exit comes after the join.
    prepare_sending();
    static JoinCallsAtExit join_at_exit;
    auto shared = std::make_shared<NetCallState>();
    if (Result<void> checked = check_request(request); !checked) {
        shared->result = std::unexpected(checked.error());
    } else {
        CallThreads& all = call_threads();
        try {
            const std::lock_guard lock(all.mutex);
            join_ended(all);
            all.threads.reserve(all.threads.size() + 1);  // nothing may throw once it runs
            auto done = std::make_shared<std::atomic<bool>>(false);
            std::thread thread([shared, done, request = std::move(request)] {
                Result<NetResponse> result = send_request(request, &shared->cancelled);
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->result = std::move(result);
                }
                *done = true;
            });
            all.threads.push_back({shared, done, std::move(thread)});
        } catch (const std::system_error&) {
            shared->result = std::unexpected(Error::SystemResources);
        } catch (const std::bad_alloc&) {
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
