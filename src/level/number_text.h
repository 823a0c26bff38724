#pragma once
// The numbers of a level document: a JSON number's own text or a string's content, read
// as an unsigned integer field or as an enumeration's ordinal.

#include <string_view>

#include "files/error.h"

// An ASCII decimal digit, whatever the locale.
inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// True when the text is read as a plain integer: it holds none of '.', 'e', 'E' and is not
// exactly "-0". Otherwise it is read as a decimal floating-point number.
bool has_integer_form(std::string_view text);

// The value of an integer field whose largest value is `max`: InvalidCharacter for a text
// that is not a number, InvalidNumber for a value with a fractional part, Overflow for a
// value below zero or above `max`.
Result<unsigned> read_unsigned_text(std::string_view text, unsigned max);
