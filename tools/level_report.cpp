/*
 * Turns a level argument into a parsed level or one finished error line. A failure to get the
 * bytes has no position to report, while a parse failure has its byte offset converted to line and
 * column.
 */
#include "level_report.h"

#include <algorithm>

#include "level/read_level.h"
#include "level_arg.h"

std::expected<ParsedLevel, std::string> read_level_arg(std::string_view arg) {
    const std::string prefix = std::string(arg) + ": error: ";
    const Result<std::string> bytes = level_arg_bytes(arg);
    if (!bytes) return std::unexpected(prefix + error_name(bytes.error()));
    size_t offset = 0;
    Result<ParsedLevel> level = read_level(*bytes, &offset);
    if (!level) {
        // With the bytes "ab\ncd" and offset 4, one newline precedes the offset, so the line is 2;
        // that line starts at 3, giving column 2.
        const std::string_view before = std::string_view(*bytes).substr(0, offset);
        const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
        const size_t line_start =
            before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        return std::unexpected(prefix + error_name(level.error()) + " at line " +
                               std::to_string(line) + ", column " +
                               std::to_string(offset - line_start + 1));
    }
    return std::move(*level);
}
