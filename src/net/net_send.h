#pragma once
// The blocking form, for programs without frames (the level tool) and for the threads that
// run the frame loop's calls (net_call.h). Not in the browser, where nothing may wait.

#include <atomic>

#include "files/error.h"
#include "net/net_request.h"

// Sends the request and reads the whole answer, within the request's limits. Any status is
// an answer; the errors are the request's own:
//  - InvalidUrl (not an http_url.h address), InvalidCharacter (a header that cannot be sent)
//  - NetworkUnreachable (no such host, no route), ConnectionRefused (nothing listens)
//  - NetworkTimeout, ConnectionLost (cut before the answer was whole), ResponseTooBig
//  - OperationAborted, once `cancelled` is set (checked while the request waits)
//  - OutOfMemory, SystemResources, Unexpected (any other failure of the system's client)
Result<NetResponse> send_request(const NetRequest& request,
                                 const std::atomic<bool>* cancelled = nullptr);

// What every backend checks before anything is sent: the address parses and every header
// can be sent.
Result<void> check_request(const NetRequest& request);
