#include <bit>
#include <cstdint>

#include "maths/double_double.h"
#include "maths/quarter_turns.h"
#include "maths/round_to_float.h"
#include "maths/taylor.h"
#include "maths/trig.h"

// Both reduce |x| to a rest within pi/4 of a multiple of pi/2 and take the sine or cosine
// of the rest from its Taylor series: first in double, and when that lies too near a float
// midpoint to round, again in double-double (Ziv's strategy).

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

// Coefficient of r^n, with its sign: (-1)^(n/2) / n!.
constexpr double coefficient(int n) {
    return (n / 2) % 2 ? -INVERSE_FACTORIALS[size_t(n)].hi : INVERSE_FACTORIALS[size_t(n)].hi;
}
constexpr DoubleDouble accurate_coefficient(int n) {
    const DoubleDouble c = INVERSE_FACTORIALS[size_t(n)];
    return (n / 2) % 2 ? -c : c;
}

// sin r or cos r, |r| <= pi/4, r = rest.hi + rest.lo.
double fast_series(DoubleDouble rest, bool cosine) {
    const double r = rest.hi, r2 = r * r;
    const int first = cosine ? 2 : 3;
    double q = 0;
    for (int n = first + 2 * (FAST_TERMS - 1); n >= first; n -= 2)
        q = q * r2 + coefficient(n);
    if (cosine) return 1 + (r2 * q - rest.lo * r);
    return r + (rest.lo + r * (r2 * q));
}

DoubleDouble accurate_series(DoubleDouble r, bool cosine) {
    const DoubleDouble r2 = r * r;
    const int first = cosine ? 2 : 3;
    DoubleDouble q;
    for (int n = first + 2 * (ACCURATE_TERMS - 1); n >= first; n -= 2) {
        q = q * r2 + accurate_coefficient(n);
    }
    if (cosine) return r2 * q + 1.0;
    return r + r * (r2 * q);
}

// sin(turns * pi/2 + rest).
float sin_of_turns(unsigned turns, DoubleDouble rest) {
    const bool cosine = turns & 1;
    const double sign = turns & 2 ? -1 : 1;
    const double fast = sign * fast_series(rest, cosine);
    if (const auto result = round_if_clear(fast, 0, FAST_ERROR)) return *result;
    DoubleDouble accurate = accurate_series(rest, cosine);
    accurate = {sign * accurate.hi, sign * accurate.lo};
    if (const auto result = round_if_clear(accurate.hi, accurate.lo, ACCURATE_ERROR)) {
        return *result;
    }
    return round_nearest(accurate.hi, accurate.lo);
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
    if (a <= QUARTER_PI_BELOW) return sin_of_turns(turns, {a, 0});
    const QuarterTurns reduced = reduce_quarter_turns(a);
    return sin_of_turns(reduced.turns + turns, reduced.rest);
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
