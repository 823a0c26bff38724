/*
 * Turns a level argument into a parsed level or one printable error line. A failure to get the
 * bytes names only the error, while a parse failure also gives the place, worked out from the byte
 * offset that read_level reports.
 */
#include "level_report.h"

#include "level/read_level.h"
#include "level/text_position.h"
#include "level_arg.h"

std::expected<ParsedLevel, std::string> read_level_arg(std::string_view arg) {
    const std::string prefix = std::string(arg) + ": error: ";
    const Result<std::string> bytes = level_arg_bytes(arg);
    if (!bytes) return std::unexpected(prefix + error_name(bytes.error()));
    size_t offset = 0;
    Result<ParsedLevel> level = read_level(*bytes, &offset);
    if (!level) {
        const TextPosition at = text_position(*bytes, offset);
        return std::unexpected(prefix + error_name(level.error()) + " at line " +
                               std::to_string(at.line) + ", column " + std::to_string(at.column));
    }
    return std::move(*level);
}
