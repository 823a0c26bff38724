// UTF-8 as the files, the command line and the editor's text fields write it.

#include "files/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Appends code points from the edges of each UTF-8 length, and some that are no characters, then
// checks the bytes, their validity and which ones continue a character.
TEST(Utf8, EncodesEachCodePointInTheFewestBytesAndNoCharacterAsNothing) {
    struct Case {
        char32_t c;
        std::string bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, ""},  // surrogates are no characters
        {0xDFFF, ""},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.c));
        // Starts non-empty to show that appending keeps what was there.
        std::string out = "x";
        append_utf8(out, c.c);
        EXPECT_EQ(out, "x" + c.bytes);
        EXPECT_TRUE(is_valid_utf8(out));
        // Index 1 is the lead byte and later ones continue it; for U+20AC those are 2 and 3.
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_EQ(is_utf8_continuation(out[i]), i > 1);
    }
}

}  // namespace
