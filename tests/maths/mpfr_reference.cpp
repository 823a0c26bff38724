/*
 * Widens float arguments exactly into 200-bit numbers, evaluates there and rounds to float last;
 * floats_apart measures distance on integers that follow float order.
 */
#include "mpfr_reference.h"

#include <mpfr.h>

#include <bit>

namespace {

constexpr mpfr_prec_t PRECISION = 200;

// An MPFR number that frees itself.
struct Number {
    mpfr_t value;
    Number() { mpfr_init2(value, PRECISION); }
    explicit Number(float x) : Number() { mpfr_set_flt(value, x, MPFR_RNDN); }
    ~Number() { mpfr_clear(value); }
    // A copy would share the same limb storage, and both destructors would clear it.
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
};

// mpfr_get_flt rounds once, subnormals included.
float nearest_float(const Number& n) {
    return mpfr_get_flt(n.value, MPFR_RNDN);
}

// Neighbouring floats get consecutive integers: 0x80000001 gives -1, and both zeros give 0.
int64_t ordinal(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -int64_t(bits & 0x7fffffff) : int64_t(bits);
}

}  // namespace

float reference_sin(float x) {
    Number n(x);
    mpfr_sin(n.value, n.value, MPFR_RNDN);
    return nearest_float(n);
}

float reference_cos(float x) {
    Number n(x);
    mpfr_cos(n.value, n.value, MPFR_RNDN);
    return nearest_float(n);
}

float reference_atan2(float y, float x) {
    Number ny(y), nx(x), angle;
    mpfr_atan2(angle.value, ny.value, nx.value, MPFR_RNDN);
    return nearest_float(angle);
}

uint32_t floats_apart(float a, float b) {
    if (a != a || b != b) return (a != a && b != b) ? 0 : UINT32_MAX;
    // From -infinity to +infinity is 4278190080, too big for int32_t but within uint32_t.
    const int64_t d = ordinal(a) - ordinal(b);
    return uint32_t(d < 0 ? -d : d);
}
