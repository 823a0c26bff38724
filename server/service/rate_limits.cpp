/*
 * Counts requests with token buckets that refill only when touched: each stores its tokens and the
 * time they were counted, and the next call adds what the elapsed time has earned.
 */
#include "service/rate_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this many buckets, the full ones (clients that have rested) are forgotten, so
// many addresses cannot grow the map without bound.
constexpr size_t BUCKETS_BEFORE_PRUNING = 100'000;

void prune_full_buckets(RateLimiter& limiter, double now) {
    std::erase_if(limiter.buckets, [now](const auto& entry) {
        // The key's first character is the rule's digit, as take_rate writes it, which works for
        // at most ten rules.
        const RateLimit& limit = RATE_LIMITS[size_t(entry.first[0] - '0')];
        // Forgetting a full bucket changes no answer, since a new one starts full.
        return entry.second.tokens + (now - entry.second.at) * limit.per_second >= limit.burst;
    });
}

}  // namespace

std::optional<int64_t> take_rate(RateLimiter& limiter, RateRule rule, std::string_view key,
                                 double now) {
    const RateLimit& limit = RATE_LIMITS[size_t(rule)];
    std::string name;
    name.reserve(key.size() + 2);
    name += char('0' + int(rule));
    name += ':';
    name += key;
    std::lock_guard lock(limiter.mutex);
    if (limiter.buckets.size() >= BUCKETS_BEFORE_PRUNING) prune_full_buckets(limiter, now);
    auto [entry, added] = limiter.buckets.try_emplace(std::move(name));
    RateLimiter::Bucket& bucket = entry->second;
    if (added) {
        bucket.tokens = limit.burst;
        bucket.at = now;
    }
    bucket.tokens = std::min(limit.burst, bucket.tokens + (now - bucket.at) * limit.per_second);
    bucket.at = now;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return std::nullopt;
    }
    // A refused request takes no token. An empty AccountCreation bucket needs 1 / (10 / 3600),
    // about 360 seconds; waits under a second become 1.
    return std::max<int64_t>(1, int64_t(std::ceil((1 - bucket.tokens) / limit.per_second)));
}
