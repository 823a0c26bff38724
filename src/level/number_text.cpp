#include "level/number_text.h"

#include <cstdint>

namespace {

// Decimal integer: optional sign, then digits with '_' allowed anywhere except first,
// last or right after the sign. Negative zero is zero.
Result<unsigned> read_integer(std::string_view text, unsigned max) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size() || text[i] == '_' || text.back() == '_') {
        return std::unexpected(Error::InvalidCharacter);
    }
    unsigned value = 0;  // saturates at max + 1, so long texts cannot wrap
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') continue;
        if (!is_digit(c)) return std::unexpected(Error::InvalidCharacter);
        value = value * 10 + unsigned(c - '0');
        if (value > max) value = max + 1;
    }
    if (value > max || (negative && value != 0)) return std::unexpected(Error::Overflow);
    return value;
}

// Decimal floating-point number: optional sign, digits with at most one '.', at least one
// digit, then optionally 'e' or 'E', an optional sign and digits. Its exact value is
// judged, without rounding through a binary float: 300e-2 is 3, 3.0000000000000000001
// has a fractional part, 0e999 is 0.
Result<unsigned> read_decimal(std::string_view text, unsigned max) {
    const size_t n = text.size();
    size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t mantissa_begin = i;
    size_t dot = std::string_view::npos;
    size_t digits = 0;
    for (; i < n; ++i) {
        if (is_digit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && dot == std::string_view::npos) {
            dot = i;
        } else {
            break;
        }
    }
    const size_t mantissa_end = i;
    if (digits == 0) return std::unexpected(Error::InvalidCharacter);
    if (dot == std::string_view::npos) dot = mantissa_end;

    int64_t exponent = 0;  // saturated far beyond any place a 1 MiB text can reach
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i == n) return std::unexpected(Error::InvalidCharacter);
        for (; i < n; ++i) {
            if (!is_digit(text[i])) return std::unexpected(Error::InvalidCharacter);
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (i != n) return std::unexpected(Error::InvalidCharacter);

    // The value is the digits from the first to the last non-zero one, times ten to the
    // place of the last one.
    size_t first = mantissa_begin;
    while (first < mantissa_end && (text[first] == '0' || text[first] == '.'))
        ++first;
    if (first == mantissa_end) return 0u;  // zero, whatever its sign and exponent
    size_t last = mantissa_end - 1;
    while (text[last] == '0' || text[last] == '.')
        --last;

    const int64_t last_place = last < dot ? int64_t(dot - last - 1) : -int64_t(last - dot);
    const int64_t place = last_place + exponent;
    if (place < 0) return std::unexpected(Error::InvalidNumber);
    if (negative) return std::unexpected(Error::Overflow);
    const int64_t significant = int64_t(last - first + 1) - (first < dot && dot < last ? 1 : 0);
    if (significant + place > 10) return std::unexpected(Error::Overflow);

    uint64_t value = 0;
    for (size_t k = first; k <= last; ++k) {
        if (text[k] != '.') value = value * 10 + uint64_t(text[k] - '0');
    }
    for (int64_t k = 0; k < place; ++k)
        value *= 10;
    if (value > max) return std::unexpected(Error::Overflow);
    return unsigned(value);
}

}  // namespace

bool has_integer_form(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos && text != "-0";
}

Result<unsigned> read_unsigned_text(std::string_view text, unsigned max) {
    return has_integer_form(text) ? read_integer(text, max) : read_decimal(text, max);
}
