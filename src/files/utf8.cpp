/*
 * Checks and writes UTF-8 one character at a time. The checker keeps i at the start of a
 * character: it skips blocks of plain ASCII, then lets the lead byte decide the sequence's length
 * and the range of its second byte. The writer picks the length from the code point's size and
 * spreads its bits over the bytes, six to each continuation byte.
 */
#include "files/utf8.h"

#include <cstdint>
#include <cstring>

bool is_valid_utf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Plain ASCII 32 bytes at a time: most texts are nothing else.
        while (n - i >= 32) {
            uint64_t words[4];
            std::memcpy(words, bytes.data() + i, 32);
            // One set top bit among the 32 bytes shows in the combined word. i then stays put, and
            // the code below steps to that byte singly.
            if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) break;
            i += 32;
        }
        if (i == n) break;
        const uint8_t lead = uint8_t(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
        // C0 and C1 are left out: they could only begin overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        // Must precede the reads below, which would otherwise run past a cut-off sequence.
        if (n - i < length) return false;
        const uint8_t second = uint8_t(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            if ((uint8_t(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

void append_utf8(std::string& out, char32_t c) {
    const auto put = [&out](uint32_t byte) { out.push_back(char(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return;
        // U+20AC becomes E2 82 AC.
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}
