/*
 * Finds a position by counting newlines before the offset, which is capped at the text's end.
 */
#include "level/text_position.h"

#include <algorithm>

TextPosition text_position(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const size_t line_end = before.rfind('\n');
    const size_t line_start = line_end == std::string_view::npos ? 0 : line_end + 1;
    return {1 + size_t(std::count(before.begin(), before.end(), '\n')),
            before.size() - line_start + 1};
}
