#pragma once
// Rate limits, one token bucket per rule and key (an address or an author's token), kept
// in each server's memory. The limits are a table; the README quotes it.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

enum class RateRule : uint8_t {
    Read,             // per address: every GET
    Write,            // per address: every other method
    AuthorWrite,      // per token: writes made with a token
    AccountCreation,  // per address: new authors
};
constexpr int RATE_RULE_COUNT = 4;

struct RateLimit {
    double burst;       // requests allowed at once
    double per_second;  // refill
};

constexpr RateLimit RATE_LIMITS[RATE_RULE_COUNT] = {
    {240, 40},          // Read: a page polling twice a second is far inside it
    {120, 5},           // Write
    {60, 2},            // AuthorWrite
    {10, 10.0 / 3600},  // AccountCreation: ten at once, then ten an hour
};

// Per author, counted in the database so every server sees them.
constexpr int64_t UPLOADS_PER_DAY = 100;
constexpr int64_t QUEUED_PROOFS_PER_AUTHOR = 10;

struct RateLimiter {
    std::mutex mutex;
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    std::unordered_map<std::string, Bucket> buckets;
};

// Takes one request from the bucket of (rule, key) at `now` (seconds on a steady clock).
// nullopt when allowed; otherwise the whole seconds to wait.
std::optional<int64_t> take_rate(RateLimiter& limiter, RateRule rule, std::string_view key,
                                 double now);
