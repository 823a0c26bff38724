#pragma once
// Requests for the frame loop: started in one frame, looked at in each later one, never
// waited for. On the desktop each runs the blocking form (net_send.h) on a thread of its
// own; in the browser it is the page's fetch.

#include <memory>
#include <optional>

#include "files/error.h"
#include "net/net_request.h"

struct NetCallState;  // each backend's own

// One request under way. Empty once its result has been taken or it was cancelled.
struct NetCall {
    std::shared_ptr<NetCallState> state;
};

// Starts the request and returns at once. A request that cannot start (a bad address, no
// thread to run it) has its error ready at the first poll.
NetCall start_call(NetRequest request);

// Nothing while the request runs; then its result, once, and the call is empty. Never
// waits. Errors as send_request's.
std::optional<Result<NetResponse>> poll_call(NetCall& call);

// Whether a result is under way or waiting to be taken.
inline bool call_pending(const NetCall& call) {
    return call.state != nullptr;
}

// Gives the request up: its result is never taken, and the call is empty. Returns at once;
// the request stops soon after, within its limits at the latest. Dropping a call cancels it.
void cancel_call(NetCall& call);
