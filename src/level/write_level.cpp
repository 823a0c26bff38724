/*
 * Builds a level's whole document in memory, then has save_file put it at the path.
 */
#include "level/write_level.h"

#include <new>

#include "files/save_file.h"

Result<void> write_level(const std::string& path, const Level& level) {
    return write_level(path, level, system_file_ops());
}

Result<void> write_level(const std::string& path, const Level& level, const FileOps& ops) try {
    return save_file(path, level_document(level), ops);
} catch (const std::bad_alloc&) {
    // When building the document runs out of memory, save_file was never called.
    return std::unexpected(Error::OutOfMemory);
}
