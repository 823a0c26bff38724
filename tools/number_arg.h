#pragma once
// Numbers given on the tool's command line.

#include <optional>
#include <string_view>

// A finite number in plain decimal form ("864", "-2", "600.5", "1e3"), as std::from_chars
// reads it: no leading blanks, no plus sign, no hexadecimal, nothing after the number.
std::optional<float> parse_float_arg(std::string_view text);
std::optional<double> parse_double_arg(std::string_view text);
