/*
 * Joins reading and parsing: a read error returns before the parser runs.
 */
#include "level/level_file.h"

#include "level/read_level.h"

Result<ParsedLevel> load_level_file(const std::string& path) {
    const Result<std::string> bytes = read_level_file(path);
    if (!bytes) return std::unexpected(bytes.error());
    return read_level(*bytes);
}
