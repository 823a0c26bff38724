#pragma once
// The last step of every correctly rounded function here: an approximation hi + lo of a
// value v, known to within max_error * |hi| of it, gives the float nearest v only when no
// float midpoint lies within that distance. Otherwise there is no answer yet and the caller
// tries again with more precision.

#include <optional>

std::optional<float> round_if_clear(double hi, double lo, double max_error);

// The same for a double alone, quicker: both ends of its error interval round to one float.
inline std::optional<float> round_if_clear(double value, double max_error) {
    // Widened by the rounding of the two products.
    const double widened = max_error * (1 + 0x1p-20) + 0x1p-52;
    const float low = float(value * (1 - widened)), high = float(value * (1 + widened));
    if (low == high) return low;
    return std::nullopt;
}

// The float nearest hi + lo itself, whatever the error: the last resort.
float round_nearest(double hi, double lo);
