#pragma once
// Listing pages this server made, each kept with the listings' generation it was made at
// (see db/listing_generation.h) and answered again while the generation stays the same.
// The first page of each sort is asked for far more often than anything else; a write
// anywhere starts a new generation and empties the cache.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Pages kept at once: a search is part of the key, so clients asking for many different
// ones could otherwise grow the cache without end. Past it, pages are made but not kept.
constexpr size_t LISTING_CACHE_PAGES = 1024;

struct ListingCache {
    std::mutex mutex;
    int64_t generation = -1;
    std::unordered_map<std::string, std::string> pages;  // query key -> JSON body
};

// The page kept for `key` at `generation`. A newer generation than the cache's empties it.
std::optional<std::string> cached_listing(ListingCache& cache, int64_t generation,
                                          std::string_view key);

// Keeps the page made at `generation` (read before the page was made), unless the cache
// has moved on to a newer one or is full.
void keep_listing(ListingCache& cache, int64_t generation, std::string key, std::string body);
