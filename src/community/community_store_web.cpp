// The record in the page's localStorage. The page and the service share one origin, and
// the storage is that origin's alone.

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "community/community_store.h"

namespace {

constexpr const char* STORAGE_KEY = "tovekin.community";

// The stored text, in memory the caller frees, or null when there is none or the storage
// is refused (a private window may refuse it).
EM_JS(char*, stored_text, (const char* key), {
    let text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (text == null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    if (memory) stringToUTF8(text, memory, size);
    return memory;
});

// 1 when kept, 0 when the storage refused it (full, or not allowed).
EM_JS(int, store_text, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

Result<std::string> default_community_place() {
    return std::string(STORAGE_KEY);
}

Result<CommunityRecord> load_community_record(const std::string& place) {
    const std::unique_ptr<char, decltype(&std::free)> text(stored_text(place.c_str()), &std::free);
    if (!text) return CommunityRecord{};
    return community_record_from_json(text.get());
}

Result<void> save_community_record(const std::string& place, const CommunityRecord& record) {
    if (!store_text(place.c_str(), community_record_json(record).c_str())) {
        return std::unexpected(Error::AccessDenied);
    }
    return {};
}
