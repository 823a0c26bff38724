// Integer fields read from a number's or a string's text.

#include "level/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `max` is inclusive: "65535" passes against 65535 and "65536" is Overflow. The rows use both
// 65535 and 255, so the limit has to come from the argument and not from the width of the result.
struct NumberCase {
    std::string text;
    unsigned max;
    Result<unsigned> expected;
};

// Wrapping the error in std::unexpected lets a row state a failure in the same field that holds a
// value such as 7u.
Result<unsigned> fails(Error error) {
    return std::unexpected(error);
}

TEST(NumberText, ReadsEveryFormOrNamesTheFault) {
    // These zeros push the digits or the exponent, taken alone, beyond the range of a double while
    // the result stays small: 1, 400 zeros and e-398 make 100, and 0., 400 zeros and 1e401 make 1.
    // Mantissa and exponent have to be weighed together.
    const std::string zeros_400(400, '0');
    // The rows fix which fault wins when several apply. A malformed text is InvalidCharacter
    // whatever its size, as "99999999999999999999x" shows. A well-formed value with a fraction
    // left over is InvalidNumber, even when negative or too large ("-2.5", "65536.5"). A whole
    // value below 0 or above `max` is Overflow. Underscores belong to the integer form: "1__0"
    // reads as 10, but "1_0.0" is refused.
    const NumberCase cases[] = {
        // plain integers
        {"0", 65535, 0u},
        {"7", 65535, 7u},
        {"65535", 65535, 65535u},
        {"0065535", 65535, 65535u},
        {"+5", 65535, 5u},
        {"-0", 65535, 0u},
        {"-00", 65535, 0u},
        {"+0", 65535, 0u},
        {"255", 255, 255u},
        // underscores between digits
        {"1_000", 65535, 1000u},
        {"6_5_5_3_5", 65535, 65535u},
        {"1__0", 65535, 10u},
        {"_1", 65535, fails(Error::InvalidCharacter)},
        {"1_", 65535, fails(Error::InvalidCharacter)},
        {"+_1", 65535, fails(Error::InvalidCharacter)},
        {"-_1", 65535, fails(Error::InvalidCharacter)},
        {"_", 65535, fails(Error::InvalidCharacter)},
        // not numbers
        {"", 65535, fails(Error::InvalidCharacter)},
        {"+", 65535, fails(Error::InvalidCharacter)},
        {"-", 65535, fails(Error::InvalidCharacter)},
        {"x", 65535, fails(Error::InvalidCharacter)},
        {" 1", 65535, fails(Error::InvalidCharacter)},
        {"1 ", 65535, fails(Error::InvalidCharacter)},
        {"0x10", 65535, fails(Error::InvalidCharacter)},
        {"inf", 65535, fails(Error::InvalidCharacter)},
        {"nan", 65535, fails(Error::InvalidCharacter)},
        {"++1", 65535, fails(Error::InvalidCharacter)},
        {"99999999999999999999x", 65535, fails(Error::InvalidCharacter)},
        // out of range
        {"65536", 65535, fails(Error::Overflow)},
        {"256", 255, fails(Error::Overflow)},
        {"-1", 65535, fails(Error::Overflow)},
        {"-1_0", 65535, fails(Error::Overflow)},
        {"99999999999999999999999999", 65535, fails(Error::Overflow)},
        {"-99999999999999999999999999", 65535, fails(Error::Overflow)},
        // floating-point forms
        {"3.0", 65535, 3u},
        {"3e0", 65535, 3u},
        {"300e-2", 65535, 3u},
        {"300E-2", 65535, 3u},
        {"0.03e2", 65535, 3u},
        {"655.35e2", 65535, 65535u},
        {"6.5535E+4", 65535, 65535u},
        {"-0.0", 65535, 0u},
        {"-0e5", 65535, 0u},
        {"0e400", 65535, 0u},
        {"0.000e999999999999999999", 65535, 0u},
        {"1" + zeros_400 + "e-398", 65535, 100u},
        {"0." + zeros_400 + "1e401", 65535, 1u},
        {"+1.5e1", 65535, 15u},
        {".5e1", 65535, 5u},
        {"5.", 65535, 5u},
        {"2.5", 65535, fails(Error::InvalidNumber)},
        {"-2.5", 65535, fails(Error::InvalidNumber)},
        {"65536.5", 65535, fails(Error::InvalidNumber)},
        {"3.0000000000000000000001", 65535, fails(Error::InvalidNumber)},
        {"1e-400", 65535, fails(Error::InvalidNumber)},
        {"65536.0", 65535, fails(Error::Overflow)},
        {"6.5536e4", 65535, fails(Error::Overflow)},
        {"256.0", 255, fails(Error::Overflow)},
        {"-1.0", 65535, fails(Error::Overflow)},
        {"1e400", 65535, fails(Error::Overflow)},
        {"-1e400", 65535, fails(Error::Overflow)},
        {"1e99999999999999999999", 65535, fails(Error::Overflow)},
        {"1" + zeros_400 + ".0", 65535, fails(Error::Overflow)},
        {".", 65535, fails(Error::InvalidCharacter)},
        {"e5", 65535, fails(Error::InvalidCharacter)},
        {"1e", 65535, fails(Error::InvalidCharacter)},
        {"1e+", 65535, fails(Error::InvalidCharacter)},
        {"1.2.3", 65535, fails(Error::InvalidCharacter)},
        {"1_0.0", 65535, fails(Error::InvalidCharacter)},
        {"1.0x", 65535, fails(Error::InvalidCharacter)},
        {"0x1.8p1", 65535, fails(Error::InvalidCharacter)},
        {"1e5.0", 65535, fails(Error::InvalidCharacter)},
    };
    for (const NumberCase& c : cases) {
        // The quotes around the text make an empty case or a stray space visible in a failure
        // message.
        EXPECT_EQ(read_unsigned_text(c.text, c.max), c.expected) << '"' << c.text << '"';
    }
}

// The function sorts texts by shape and does not validate them: "x" has integer form. "-00" has it
// too while "-0" has not, so the number of digits after the minus sign matters.
TEST(NumberText, IntegerFormExcludesFractionsExponentsAndMinusZero) {
    EXPECT_TRUE(has_integer_form("12"));
    EXPECT_TRUE(has_integer_form("-00"));
    EXPECT_TRUE(has_integer_form("x"));
    EXPECT_FALSE(has_integer_form("-0"));
    EXPECT_FALSE(has_integer_form("1.0"));
    EXPECT_FALSE(has_integer_form("1e0"));
    EXPECT_FALSE(has_integer_form("1E0"));
}

}  // namespace
