#include "editor/text_caret.h"

#include <algorithm>
#include <cstdint>

namespace {

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes a sequence with lead byte `lead` has; 0 for a byte that leads none.
size_t sequence_length(char lead) {
    const unsigned char b = static_cast<unsigned char>(lead);
    return b < 0x80 ? 1 : b >= 0xF8 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
}

// The length of the character at `at`: a whole sequence, or one byte where there is none.
size_t character_at(const std::string& text, size_t at) {
    const size_t length = sequence_length(text[at]);
    if (length < 2 || at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        if (!is_continuation(text[at + i])) return 1;
    }
    return length;
}

// `c` in UTF-8: nothing for a surrogate or past U+10FFFF.
std::string encoded(char32_t c) {
    std::string out;
    const auto put = [&out](uint32_t byte) { out.push_back(char(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return out;  // no character
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

size_t caret_left(const std::string& text, size_t caret) {
    caret = std::min(caret, text.size());
    if (caret == 0) return 0;
    // Back to a lead byte at most three continuation bytes away whose sequence ends here.
    for (size_t back = 2; back <= 4 && back <= caret; ++back) {
        const size_t start = caret - back;
        if (!is_continuation(text[caret - back + 1])) break;
        if (sequence_length(text[start]) == back && character_at(text, start) == back) {
            return start;
        }
    }
    return caret - 1;
}

size_t caret_right(const std::string& text, size_t caret) {
    caret = std::min(caret, text.size());
    if (caret == text.size()) return caret;
    return caret + character_at(text, caret);
}

size_t caret_in(const std::string& text, size_t caret) {
    caret = std::min(caret, text.size());
    // Inside a sequence: back to its lead byte.
    const size_t left = caret_left(text, caret);
    if (caret < text.size() && is_continuation(text[caret]) && caret_right(text, left) > caret) {
        return left;
    }
    return caret;
}

CaretText insert_at_caret(CaretText edit, char32_t c) {
    const size_t at = caret_in(edit.text, edit.caret);
    const std::string bytes = encoded(c);
    edit.text.insert(at, bytes);
    edit.caret = at + bytes.size();
    return edit;
}

CaretText erase_before_caret(CaretText edit) {
    const size_t at = caret_in(edit.text, edit.caret);
    const size_t from = caret_left(edit.text, at);
    edit.text.erase(from, at - from);
    edit.caret = from;
    return edit;
}

CaretText erase_after_caret(CaretText edit) {
    const size_t at = caret_in(edit.text, edit.caret);
    edit.text.erase(at, caret_right(edit.text, at) - at);
    edit.caret = at;
    return edit;
}
