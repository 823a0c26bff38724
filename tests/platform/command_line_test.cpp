// A Windows command line as arguments: UTF-16 to UTF-8, then split the way the C runtime
// splits it.

#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Each row pairs a raw UTF-16 line with the arguments it must give, so a new rule needs only a new
// row. The program's name is always there, even when empty: "" gives one empty argument, and a
// leading space ends the name at once, so " level.json" gives "" and then "level.json".
TEST(CommandLine, SplitsTheWayTheCRuntimeDoes) {
    struct SplitCase {
        std::u16string line;
        Args args;
    };
    // Before a quote, backslashes pair up: an even run is halved and the quote groups, while an
    // odd run is halved and the quote is literal. C++ escaping doubles everything again, so the
    // row written a\\\\\\\"b is a line with three backslashes and a quote, and it gives one
    // backslash and a quote.
    const SplitCase cases[] = {
        {u"tovekin.exe", {"tovekin.exe"}},
        {u"", {""}},
        {u"tovekin.exe level.json", {"tovekin.exe", "level.json"}},
        {u"tovekin.exe level.json ignored", {"tovekin.exe", "level.json", "ignored"}},
        {u"tovekin.exe \t a\tb   ", {"tovekin.exe", "a", "b"}},
        {u" level.json", {"", "level.json"}},
        // the program's name: quotes group and vanish, backslashes stay
        {u"\"C:\\Program Files\\tovekin\\tovekin.exe\" level.json",
         {"C:\\Program Files\\tovekin\\tovekin.exe", "level.json"}},
        {u"C:\\games\\\"to vekin\".exe x", {"C:\\games\\to vekin.exe", "x"}},
        {u"\"C:\\a b\\t.exe\"tail x", {"C:\\a b\\t.exetail", "x"}},
        // quotes group, in any part of an argument
        {u"t.exe \"my level.json\"", {"t.exe", "my level.json"}},
        {u"t.exe ab\"c d\"e", {"t.exe", "abc de"}},
        {u"t.exe \"\"", {"t.exe", ""}},
        {u"t.exe \"\" x", {"t.exe", "", "x"}},
        {u"t.exe \"a\"\"b\"", {"t.exe", "a\"b"}},
        {u"t.exe \"never closed  ", {"t.exe", "never closed  "}},
        // backslashes are literal unless a quote follows
        {u"t.exe C:\\levels\\a.json", {"t.exe", "C:\\levels\\a.json"}},
        {u"t.exe \\\\server\\share\\", {"t.exe", "\\\\server\\share\\"}},
        {u"t.exe a\\\"b", {"t.exe", "a\"b"}},
        {u"t.exe a\\\\\\\"b", {"t.exe", "a\\\"b"}},
        {u"t.exe a\\\\\"b c\"", {"t.exe", "a\\b c"}},
        {u"t.exe \"C:\\my levels\\\\\" next", {"t.exe", "C:\\my levels\\", "next"}},
        {u"t.exe \"C:\\my levels\\\" next", {"t.exe", "C:\\my levels\" next"}},
        // everything else is the text's own characters, in UTF-8
        {u"t.exe \u00e9t\u00e9.json", {"t.exe", "\u00e9t\u00e9.json"}},
        {u"t.exe \"mes niveaux\\\u00e0 la plage.json\"",
         {"t.exe", "mes niveaux\\\u00e0 la plage.json"}},
        {u"t.exe \u2603 \U0001F600", {"t.exe", "\u2603", "\U0001F600"}},
        {u"t.exe a\u3000b", {"t.exe", "a\u3000b"}},
    };
    for (const SplitCase& c : cases) {
        const Result<Args> args = split_command_line(c.line);
        // Stops before the dereference below when the split failed. No row has an empty argument
        // list, so `back()` is valid, and it names the failing row.
        ASSERT_TRUE(args.has_value()) << c.args.back();
        EXPECT_EQ(*args, c.args);
    }
}

TEST(CommandLine, EncodesEachCodePointInUtf8) {
    // The argument holds the first and last code points of each UTF-8 length: one byte up to
    // U+007F, two up to U+07FF, three up to U+FFFF, four up to U+10FFFF.
    const Result<Args> args =
        split_command_line(u"t \u007f\u0080\u07ff\u0800\uffff\U00010000\U0010FFFF");
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->at(1),
              "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf");
}

TEST(CommandLine, RefusesAnUnpairedSurrogate) {
    const std::u16string lines[] = {
        {u't', u' ', char16_t(0xD800)},
        {u't', u' ', char16_t(0xD83D), u'x'},
        {u't', u' ', char16_t(0xDE00)},
        {u't', u' ', char16_t(0xDE00), char16_t(0xD83D)},
        {u't', u' ', char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
        {char16_t(0xDFFF), u' ', u'x'},
        {u't', u' ', u'"', char16_t(0xDBFF), u'"'},
    };
    for (const std::u16string& line : lines) {
        // Equal only when the result holds this very error, so a split that quietly replaced or
        // dropped the bad unit would fail here.
        EXPECT_EQ(split_command_line(line), std::unexpected(Error::InvalidCmdLine));
    }
}

}  // namespace
