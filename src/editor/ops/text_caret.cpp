#include "editor/ops/text_caret.h"

#include <algorithm>
#include <cstdint>

#include "files/utf8.h"

namespace {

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
        if (!is_utf8_continuation(text[at + i])) return 1;
    }
    return length;
}

}  // namespace

size_t caret_left(const std::string& text, size_t caret) {
    caret = std::min(caret, text.size());
    if (caret == 0) return 0;
    // Back to a lead byte at most three continuation bytes away whose sequence ends here.
    for (size_t back = 2; back <= 4 && back <= caret; ++back) {
        const size_t start = caret - back;
        if (!is_utf8_continuation(text[caret - back + 1])) break;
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
    if (caret < text.size() && is_utf8_continuation(text[caret]) &&
        caret_right(text, left) > caret) {
        return left;
    }
    return caret;
}

CaretText insert_at_caret(CaretText edit, char32_t c) {
    const size_t at = caret_in(edit.text, edit.caret);
    std::string bytes;
    append_utf8(bytes, c);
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
