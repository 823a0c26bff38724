#pragma once
// The community service's core: one request in, one answer out, with no sockets, so the
// HTTP library is only an adapter for it and tests and the fuzzer call it directly.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/db_pool.h"
#include "service/http_message.h"
#include "service/listing_cache.h"
#include "service/rate_limits.h"

// A request body may be this long; longer ones are refused before they are read.
constexpr size_t BODY_MAX_BYTES = 2 * 1024 * 1024;
// A level's text may be this long.
constexpr size_t LEVEL_MAX_BYTES = 1'048'576;

struct ServiceConfig {
    std::string database_url;
    std::string web_root;                            // the page's folder; empty serves no page
    std::optional<std::string> operator_token_hash;  // SHA-256 of the operator's token
    // Reverse proxies whose X-Forwarded-For names the client (its last address).
    std::vector<std::string> trusted_proxies;
    int64_t uploads_per_day = UPLOADS_PER_DAY;  // per author, in the last 24 hours
};

struct ServiceContext {
    ServiceConfig config;
    DbPool pool;
    RateLimiter limiter;
    ListingCache listings;
    double (*steady_seconds)() = nullptr;  // the rate limits' clock
    int64_t (*unix_seconds)() = nullptr;   // the stored times' clock
};

// Real clocks, the pool pointed at the configured database.
void init_service(ServiceContext& context, ServiceConfig config);

// The client's address: the peer's, or behind a trusted proxy the last address the proxy
// added to X-Forwarded-For. What the rate limits count by.
std::string client_address(const ServiceContext& context, const HttpRequest& request);

// HEAD is answered as GET is, body included: the HTTP layer leaves the body out.
HttpResponse handle_request(ServiceContext& context, const HttpRequest& request);
