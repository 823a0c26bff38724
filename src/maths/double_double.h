#pragma once
// Unevaluated sums of two doubles, hi + lo with |lo| <= ulp(hi) / 2: about 106 bits of
// precision from plain double operations. Every operation here is exact or correctly
// rounded IEEE arithmetic, so the results are the same bits on every platform, as long as
// the compiler neither fuses a multiply with an add (-ffp-contract=off) nor keeps
// intermediates in wider registers.

#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

struct DoubleDouble {
    double hi = 0;
    double lo = 0;
};

// a + b exactly, as a rounded sum and its error (any magnitudes).
constexpr DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly, when |a| >= |b| (or a == 0).
constexpr DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split: hi holds the top 26 bits of a, lo the rest, both exact.
constexpr DoubleDouble split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly, as a rounded product and its error (Dekker; no fused multiply-add).
constexpr DoubleDouble two_product(double a, double b) {
    const double p = a * b;
    const DoubleDouble as = split(a), bs = split(b);
    const double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, err};
}

constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = two_sum(a.hi, b.hi);
    const DoubleDouble t = two_sum(a.lo, b.lo);
    const DoubleDouble u = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(u.hi, u.lo + t.lo);
}

constexpr DoubleDouble operator+(DoubleDouble a, double b) {
    const DoubleDouble s = two_sum(a.hi, b);
    return fast_two_sum(s.hi, s.lo + a.lo);
}

constexpr DoubleDouble operator-(DoubleDouble a) {
    return {-a.hi, -a.lo};
}

constexpr DoubleDouble operator-(DoubleDouble a, DoubleDouble b) {
    return a + -b;
}

constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = two_product(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble operator*(DoubleDouble a, double b) {
    const DoubleDouble p = two_product(a.hi, b);
    return fast_two_sum(p.hi, p.lo + a.lo * b);
}

constexpr DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
    const double q1 = a.hi / b.hi;
    const DoubleDouble r1 = a - b * q1;
    const double q2 = r1.hi / b.hi;
    const DoubleDouble r2 = r1 - b * q2;
    const double q3 = r2.hi / b.hi;
    return fast_two_sum(q1, q2) + q3;
}
