#pragma once

#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Appends code point `c` in UTF-8; nothing for a surrogate or past U+10FFFF, which are no
// characters.
void append_utf8(std::string& out, char32_t c);

// True for a byte that continues a sequence rather than starting a character.
constexpr bool is_utf8_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
