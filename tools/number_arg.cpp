#include "number_arg.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

// Read with strtof and strtod, as not every standard library the tool is built with reads
// floating-point numbers with std::from_chars yet. The characters are checked first, so
// that the extras of strto* (leading blanks, a plus sign, hexadecimal, "infinity") are
// refused.
template <typename Number>
std::optional<Number> parse_decimal(std::string_view text) {
    if (text.empty() || text.front() == '+' ||
        text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string digits(text);
    char* end = nullptr;
    Number value;
    if constexpr (std::is_same_v<Number, float>) {
        value = std::strtof(digits.c_str(), &end);
    } else {
        value = std::strtod(digits.c_str(), &end);
    }
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> parse_float_arg(std::string_view text) {
    return parse_decimal<float>(text);
}

std::optional<double> parse_double_arg(std::string_view text) {
    return parse_decimal<double>(text);
}
