#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "maths/double_double.h"
#include "maths/quarter_turns.h"
#include "maths/round_to_float.h"
#include "maths/taylor.h"
#include "maths/trig.h"

// Sine and cosine both reduce |x| to a rest within pi/4 of a multiple of pi/2 and take the
// sine or cosine of the rest from its Taylor series: first in double, and when that lies too
// near a float midpoint to round, again in double-double (Ziv's strategy).

namespace {

// Bounds on the relative error of each path, with a wide margin over what the error
// analysis gives (about 2^-51 and 2^-100) and what the measurements show.
constexpr double FAST_ERROR = 0x1p-47;
constexpr double ACCURATE_ERROR = 0x1p-92;

constexpr int FAST_TERMS = 8;       // up to r^17 and r^16: the next term is below 2^-54
constexpr int ACCURATE_TERMS = 15;  // up to r^31 and r^30: the next term is below 2^-110
constexpr auto INVERSE_FACTORIALS = inverse_factorials<2 * ACCURATE_TERMS + 1>();

constexpr float QUARTER_PI_BELOW = 0x1.921fb4p-1f;  // the largest float below pi/4
constexpr float TINY = 0x1p-12f;                    // below this sin x rounds to x and cos x to 1

// The nearest integer to |t| < 2^51.
double nearest_integer(double t) {
    constexpr double SHIFT = 0x1.8p52;
    return (t + SHIFT) - SHIFT;
}

// Coefficients of r^n, with their signs: (-1)^(n/2) / n!.
constexpr auto ACCURATE_COEFFICIENTS = [] {
    std::array<DoubleDouble, INVERSE_FACTORIALS.size()> c{};
    for (size_t n = 0; n < c.size(); n++) {
        c[n] = (n / 2) % 2 ? -INVERSE_FACTORIALS[n] : INVERSE_FACTORIALS[n];
    }
    return c;
}();
constexpr auto COEFFICIENTS = [] {
    std::array<double, INVERSE_FACTORIALS.size()> c{};
    for (size_t n = 0; n < c.size(); n++)
        c[n] = ACCURATE_COEFFICIENTS[n].hi;
    return c;
}();

// sin r or cos r, |r| <= pi/4, r = rest.hi + rest.lo.
double fast_series(DoubleDouble rest, bool cosine) {
    const double r = rest.hi, r2 = r * r;
    const int first = cosine ? 2 : 3;
    double q = 0;
    for (int n = first + 2 * (FAST_TERMS - 1); n >= first; n -= 2)
        q = q * r2 + COEFFICIENTS[size_t(n)];
    if (cosine) return 1 + (r2 * q - rest.lo * r);
    return r + (rest.lo + r * (r2 * q));
}

DoubleDouble accurate_series(DoubleDouble r, bool cosine) {
    const DoubleDouble r2 = r * r;
    const int first = cosine ? 2 : 3;
    DoubleDouble q;
    for (int n = first + 2 * (ACCURATE_TERMS - 1); n >= first; n -= 2) {
        q = q * r2 + ACCURATE_COEFFICIENTS[size_t(n)];
    }
    if (cosine) return r2 * q + 1.0;
    return r + r * (r2 * q);
}

// sin(turns * pi/2 + rest) in double, when that rounds clear of every midpoint.
std::optional<float> fast_sin_of_turns(unsigned turns, DoubleDouble rest) {
    const double sign = turns & 2 ? -1 : 1;
    return round_if_clear(sign * fast_series(rest, turns & 1), FAST_ERROR);
}

// The same in double-double, to the last resort.
float accurate_sin_of_turns(unsigned turns, DoubleDouble rest) {
    const double sign = turns & 2 ? -1 : 1;
    const DoubleDouble a = accurate_series(rest, turns & 1);
    const double hi = sign * a.hi, lo = sign * a.lo;
    if (const auto result = round_if_clear(hi, lo, ACCURATE_ERROR)) return *result;
    return round_nearest(hi, lo);
}

// Cody and Waite's reduction for |x| < 2^16: pi/2 in three parts, the first two short
// enough that k times them is exact, so x - k C1 is exact too and the rest comes out to
// about 2^-52 of itself, good for the double path. A rest below 2^-30 (x very near a
// multiple of pi/2) is left to the full reduction.
constexpr float CODY_WAITE_LIMIT = 0x1p16f;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
constexpr double HALF_PI_1 = 0x1.921fb5444p+0;   // 35 bits
constexpr double HALF_PI_2 = 0x1.68c234c4cp-39;  // 35 bits
constexpr double HALF_PI_3 = 0x1.98a2e03707345p-77;
constexpr double SMALLEST_QUICK_REST = 0x1p-30;

struct QuickTurns {
    unsigned turns;
    double rest;
};

QuickTurns quick_reduce(float x) {
    const double k = nearest_integer(double(x) * TWO_OVER_PI);
    const double rest = ((double(x) - k * HALF_PI_1) - k * HALF_PI_2) - k * HALF_PI_3;
    return {unsigned(int64_t(k)), rest};
}

float magnitude(float x) {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(x) & 0x7fffffff);
}

bool is_finite(float x) {
    return (std::bit_cast<uint32_t>(x) & 0x7f800000) != 0x7f800000;
}

// sin(|x| + turns * pi/2) for finite |x| >= TINY.
float sin_shifted(float x, unsigned turns) {
    const float a = magnitude(x);
    if (a <= QUARTER_PI_BELOW) {
        if (const auto result = fast_sin_of_turns(turns, {a, 0})) return *result;
        return accurate_sin_of_turns(turns, {a, 0});
    }
    if (a < CODY_WAITE_LIMIT) {
        const QuickTurns quick = quick_reduce(a);
        if (quick.rest > SMALLEST_QUICK_REST || quick.rest < -SMALLEST_QUICK_REST) {
            if (const auto result = fast_sin_of_turns(quick.turns + turns, {quick.rest, 0})) {
                return *result;
            }
        }
    }
    const QuarterTurns reduced = reduce_quarter_turns(a);
    if (const auto result = fast_sin_of_turns(reduced.turns + turns, reduced.rest)) return *result;
    return accurate_sin_of_turns(reduced.turns + turns, reduced.rest);
}

}  // namespace

namespace trig {

float sin(float x) {
    if (!is_finite(x)) return x - x;  // NaN for NaN and both infinities
    if (magnitude(x) < TINY) return x;
    const float s = sin_shifted(x, 0);
    return x < 0 ? -s : s;
}

float cos(float x) {
    if (!is_finite(x)) return x - x;
    if (magnitude(x) < TINY) return 1;
    return sin_shifted(x, 1);
}

}  // namespace trig
