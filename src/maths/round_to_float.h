#pragma once
// The last step of every correctly rounded function here: an approximation hi + lo of a
// value v, known to within max_error * |hi| of it, gives the float nearest v only when no
// float midpoint lies within that distance. Otherwise there is no answer yet and the caller
// tries again with more precision.

#include <optional>

std::optional<float> round_if_clear(double hi, double lo, double max_error);

// The float nearest hi + lo itself, whatever the error: the last resort.
float round_nearest(double hi, double lo);
