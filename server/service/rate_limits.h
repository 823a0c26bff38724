#pragma once
// Rate limits, one token bucket per rule and key (an address or an author's token), kept
// in each server's memory. The limits are a table; the README quotes it.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "level/kind_table.h"

enum class RateRule : uint8_t {
    Read,             // per address: every GET
    Write,            // per address: every other method
    AuthorWrite,      // per token: writes made with a token
    AccountCreation,  // per address: new authors
};
constexpr int RATE_RULE_COUNT = int(RateRule::AccountCreation) + 1;

struct RateLimit {
    RateRule kind;
    double burst;       // requests allowed at once
    double per_second;  // refill
};

constexpr std::array RATE_LIMITS = {
    // a page polling twice a second is far inside it
    RateLimit{RateRule::Read, 240, 40},
    RateLimit{RateRule::Write, 120, 5},
    RateLimit{RateRule::AuthorWrite, 60, 2},
    // ten at once, then ten an hour
    RateLimit{RateRule::AccountCreation, 10, 10.0 / 3600},
};
static_assert(RATE_LIMITS.size() == RATE_RULE_COUNT && rows_in_kind_order(RATE_LIMITS),
              "a row per rule, in the rules' order");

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
