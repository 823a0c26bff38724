/*
 * Keeps finished listing pages for a single generation at a time. Both functions take the mutex
 * and move the cache forward before they compare generations, so a request with an older
 * generation neither reads nor stores a page.
 */
#include "service/listing_cache.h"

namespace {

// Caller holds the mutex.
void move_to(ListingCache& cache, int64_t generation) {
    if (generation <= cache.generation) return;
    cache.generation = generation;
    cache.pages.clear();
}

}  // namespace

std::optional<std::string> cached_listing(ListingCache& cache, int64_t generation,
                                          std::string_view key) {
    std::lock_guard lock(cache.mutex);
    move_to(cache, generation);
    if (generation != cache.generation) return std::nullopt;  // read before a newer one
    const auto found = cache.pages.find(std::string(key));
    if (found == cache.pages.end()) return std::nullopt;
    // Returns a copy, since another thread may clear the map once the lock is released.
    return found->second;
}

void keep_listing(ListingCache& cache, int64_t generation, std::string key, std::string body) {
    std::lock_guard lock(cache.mutex);
    move_to(cache, generation);
    if (generation != cache.generation || cache.pages.size() >= LISTING_CACHE_PAGES) return;
    cache.pages.try_emplace(std::move(key), std::move(body));
}
