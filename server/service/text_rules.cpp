/*
 * Decides whether a text may serve as a name or title, by decoding it one code point at a time.
 * UTF-8 validity is checked first, because the decoder reads continuation bytes without checking
 * bounds.
 */
#include "service/text_rules.h"

#include <cstdint>

#include "files/utf8.h"

namespace {

// The code point starting at `at` of valid UTF-8, and its length in bytes.
char32_t decode_at(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The shift leaves the lead byte's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. C3
    // A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
    char32_t value = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
    return value;
}

bool is_unprintable(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202a && c <= 0x202e) ||  // bidirectional overrides
           (c >= 0x2066 && c <= 0x2069) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

}  // namespace

bool is_printable_text(std::string_view text, size_t max_code_points) {
    if (text.empty() || !is_valid_utf8(text)) return false;
    size_t count = 0;
    bool only_spaces = true;
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t c = decode_at(text, at, length);
        if (is_unprintable(c)) return false;
        if (c != ' ') only_spaces = false;
        if (++count > max_code_points) return false;
    }
    return !only_spaces;
}
