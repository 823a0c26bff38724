#pragma once
// Tables with a row per kind of an enumeration, indexed by the kind: each row names its own
// kind, so that a row out of place is a compile error, not a wrong number at run time.

#include <array>
#include <cstddef>

// Whether row i of `rows` is the row of kind i, for every row.
template <typename Row, size_t N>
constexpr bool rows_in_kind_order(const std::array<Row, N>& rows) {
    for (size_t i = 0; i < N; ++i)
        if (size_t(rows[i].kind) != i) return false;
    return true;
}
