#pragma once
// Coefficients of the Taylor series used by the accurate paths, as double-doubles computed
// at compile time from exact integers.

#include <array>

#include "maths/double_double.h"

// 1 / n! for n = 0 .. N.
template <int N>
constexpr std::array<DoubleDouble, N + 1> inverse_factorials() {
    std::array<DoubleDouble, N + 1> c{};
    c[0] = {1, 0};
    for (int n = 1; n <= N; n++)
        c[n] = c[n - 1] / DoubleDouble{double(n), 0};
    return c;
}
