#include "editor/ops/level_store.h"

#include <emscripten.h>

#include "files/save_file.h"

namespace {

// The page keeps the bytes under the file's name (its path's last part); a page without
// storage (the level tool under node) keeps nothing.
EM_JS(void, keep_in_page_storage, (const char* path, const char* bytes, size_t size), {
    if (Module.keepLevel) Module.keepLevel(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
});

}  // namespace

Result<void> store_level_document(const std::string& path, std::string_view document) {
    if (Result<void> saved = save_file(path, document); !saved) return saved;
    keep_in_page_storage(path.c_str(), document.data(), document.size());
    return {};
}
