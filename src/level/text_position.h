#pragma once
// Where a byte offset falls in a text, as people count: line and column from 1, columns
// in bytes.

#include <cstddef>
#include <string_view>

struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};

TextPosition text_position(std::string_view text, size_t offset);
