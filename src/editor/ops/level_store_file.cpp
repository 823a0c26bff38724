/*
 * Passes the path and document straight to save_file and returns its result.
 */
#include "editor/ops/level_store.h"

#include "files/save_file.h"

Result<void> store_level_document(const std::string& path, std::string_view document) {
    return save_file(path, document);
}
