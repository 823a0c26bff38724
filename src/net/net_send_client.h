#pragma once
// What each system client (libcurl, WinHTTP) provides to the blocking form, which has
// already checked the request and parsed its address (net_send_blocking.cpp).

#include <atomic>

#include "files/error.h"
#include "net/http_url.h"
#include "net/net_request.h"

// Sends a request that check_request passed, to its parsed address `url`.
Result<NetResponse> send_checked_request(const NetRequest& request, const HttpUrl& url,
                                         const std::atomic<bool>* cancelled);

inline bool is_cancelled(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}
