// The dialogue's word wrap with a made-up measure: 10 pixels per character, 16 high, so a
// line of up to 31 characters fits below 312.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/word_wrap.h"

namespace {

struct Line {
    std::string text;
    float y;
    // Heights are compared exactly, which works because the sizes and gaps used here are whole
    // numbers that a float holds without rounding.
    friend bool operator==(const Line&, const Line&) = default;
    // Lets GoogleTest print a readable line when two layouts differ.
    friend std::ostream& operator<<(std::ostream& os, const Line& l) {
        return os << "\"" << l.text << "\" at " << l.y;
    }
};

// Collects what wrap_words would draw. The box is 312 wide, the first line lies at 18 and the gap
// is 2, so with text 16 high each line is 18 below the last.
std::vector<Line> wrap(std::string_view text) {
    std::vector<Line> lines;
    wrap_words(
        text, 312, 18, 2,
        [](std::string_view t) {
            return Vector2{10.f * t.size(), 16};
        },
        [&](std::string_view t, float y) {
            // The text is copied into a string, so the collected line does not depend on how long
            // the view stays valid.
            lines.push_back({std::string(t), y});
        });
    return lines;
}

// The digits in the names are lengths. A15, a space and B15 make 31 characters, or 310 pixels,
// just under 312. Two W20 with a space make 410 and must part, and W40 alone is 400, too wide for
// any line.
const std::string A15(15, 'a'), B15(15, 'b'), B13(13, 'b'), W20(20, 'w'), W40(40, 'w');

TEST(WordWrap, LaysWordsOutGreedilyByMeasuredWidth) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"no text", "", {}},
        {"only spaces", "    ", {}},
        {"one word", "hi", {{"hi", 18}}},
        {"two spaces stay two", "ab  cd", {{"ab  cd", 18}}},
        {"spaces around the text are left out", "  ab cd  ", {{"ab cd", 18}}},
        {"31 characters fit", A15 + " " + B15, {{A15 + " " + B15, 18}}},
        {"32 do not: the word moves down 18",
         A15 + " " + B15 + " c",
         {{A15 + " " + B15, 18}, {"c", 36}}},
        {"spaces at the break are dropped",
         A15 + "   " + B13 + "    c",
         {{A15 + "   " + B13, 18}, {"c", 36}}},
        {"five lines, 18 apart",
         W20 + " " + W20 + " " + W20 + " " + W20 + " " + W20,
         {{W20, 18}, {W20, 36}, {W20, 54}, {W20, 72}, {W20, 90}}},
        {"a part of a word while the typewriter runs",
         A15 + " " + B15 + " wor",
         {{A15 + " " + B15, 18}, {"wor", 36}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrap(c.text), c.lines) << c.name;
    }
}

// An overlong word is neither cut nor skipped, and it leaves no empty line before it: alone it
// lies at 18, the first line's height. The word after it starts a new line.
TEST(WordWrap, AWordTooWideForTheBoxGetsALineOfItsOwn) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"alone", W40, {{W40, 18}}},
        {"first", W40 + " ab", {{W40, 18}, {"ab", 36}}},
        {"after other words, which keep their line",
         "ab cd " + W40 + " ef",
         {{"ab cd", 18}, {W40, 36}, {"ef", 54}}},
        {"two in a row", W40 + " " + W40, {{W40, 18}, {W40, 36}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrap(c.text), c.lines) << c.name;
    }
}

TEST(WordWrap, TheNextLineLiesTheTestedCandidatesHeightLower) {
    // A measure that reports a taller size for text holding a line break.
    std::vector<Line> lines;
    // The line break does not split words, so "a\nb" is one word. The candidate with the 40
    // letters added measures 440 by 34: too wide, and the next line goes down by its height and
    // the gap, 18 + 34 + 2 = 54. A plain height of 16 would give 36.
    wrap_words(
        "a\nb " + std::string(40, 'c'), 312, 18, 2,
        [](std::string_view t) {
            return Vector2{10.f * t.size(), t.find('\n') != t.npos ? 34.f : 16.f};
        },
        [&](std::string_view t, float y) {
            lines.push_back({std::string(t), y});
        });
    EXPECT_EQ(lines, (std::vector<Line>{{"a\nb", 18}, {std::string(40, 'c'), 54}}));
}

}  // namespace
