#include "maths/round_to_float.h"

#include <bit>
#include <cstdint>

namespace {

double power_of_two(int exponent) {
    return std::bit_cast<double>(uint64_t(exponent + 1023) << 52);
}

struct Scaled {
    double ulp;    // the spacing of floats around hi
    double whole;  // hi and lo in units of that spacing
    double part;
};

Scaled scale_to_float_ulp(double hi, double lo) {
    const int exponent = int((std::bit_cast<uint64_t>(hi) >> 52) & 0x7ff) - 1023;
    const int ulp_exponent = (exponent < -126 ? -126 : exponent) - 23;
    const double inverse = power_of_two(-ulp_exponent);  // scaling by powers of two is exact
    return {power_of_two(ulp_exponent), hi * inverse, lo * inverse};
}

// The nearest integer to |t| < 2^51; exact halves go either way, callers never decide them.
double nearest_integer(double t) {
    constexpr double SHIFT = 0x1.8p52;
    return (t + SHIFT) - SHIFT;
}

float to_float(double units, double ulp, double sign_of) {
    if (units == 0) return sign_of < 0 ? -0.0f : 0.0f;
    return float(units * ulp);  // at most 24 significant bits: exact
}

}  // namespace

std::optional<float> round_if_clear(double hi, double lo, double max_error) {
    const Scaled s = scale_to_float_ulp(hi, lo);
    const double n = nearest_integer(s.whole);
    const double f = s.whole - n;  // exact: |f| <= 1/2
    // Distances from v to the midpoints above and below n. While f is near 1/2 the first
    // subtraction is exact, so the distance is only rounded once, relative to itself.
    const double to_upper = (0.5 - f) - s.part;
    const double to_lower = (0.5 + f) + s.part;
    const double magnitude = s.whole < 0 ? -s.whole : s.whole;
    const double margin = max_error * magnitude * (1 + 0x1p-20);
    if (to_upper > margin && to_lower > margin) return to_float(n, s.ulp, hi);
    if (to_upper < -margin) return to_float(n + 1, s.ulp, hi);
    if (to_lower < -margin) return to_float(n - 1, s.ulp, hi);
    return std::nullopt;
}

float round_nearest(double hi, double lo) {
    const Scaled s = scale_to_float_ulp(hi, lo);
    const double n = nearest_integer(s.whole);
    const double f = s.whole - n;
    if ((0.5 - f) - s.part < 0) return to_float(n + 1, s.ulp, hi);
    if ((0.5 + f) + s.part < 0) return to_float(n - 1, s.ulp, hi);
    return to_float(n, s.ulp, hi);
}
