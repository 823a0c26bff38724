#pragma once
// What each system client (libcurl, WinHTTP) provides to the blocking form, which has
// already checked the request and parsed its address (net_send_blocking.cpp).

#include <atomic>

#include "files/error.h"
#include "net/http_url.h"
#include "net/net_request.h"

// What the system client needs once per process before its first request, on the thread
// that starts requests: libcurl's global set-up, which is not safe beside other threads'
// calls, and whose libraries' own clean-up at exit must come after the calls have ended.
void prepare_sending();

// Sends a request that check_request passed, to its parsed address `url`.
Result<NetResponse> send_checked_request(const NetRequest& request, const HttpUrl& url,
                                         const std::atomic<bool>* cancelled);

inline bool is_cancelled(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}
