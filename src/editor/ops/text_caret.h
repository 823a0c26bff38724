#pragma once
// A caret in a UTF-8 text: a byte offset that stays on a character's first byte and moves
// by whole characters. Bytes that are not UTF-8 count as one character each, so every text
// can be edited and none is changed beyond the character at the caret.

#include <cstddef>
#include <string>

struct CaretText {
    std::string text;
    size_t caret = 0;  // bytes before the caret
    friend bool operator==(const CaretText&, const CaretText&) = default;
};

// The caret moved onto `text`: at most its end, back to the start of the character it is in.
size_t caret_in(const std::string& text, size_t caret);

// The start of the character before the caret, and the end of the one after it.
size_t caret_left(const std::string& text, size_t caret);
size_t caret_right(const std::string& text, size_t caret);

// Code point `c` typed at the caret (nothing for a surrogate or past U+10FFFF); Backspace,
// the character before the caret; Delete, the one after it.
CaretText insert_at_caret(CaretText edit, char32_t c);
CaretText erase_before_caret(CaretText edit);
CaretText erase_after_caret(CaretText edit);
