/*
 * Encodes text one byte at a time, so a character of several UTF-8 bytes becomes several %XX
 * groups.
 */
#include "api/percent_encoding.h"

std::string percent_encoded(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0..15: byte 0xC3 gives digits 12 and 3, hence %C3.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += DIGITS[c >> 4];
            out += DIGITS[c & 15];
        }
    }
    return out;
}
