/*
 * Turns upload statuses and listing orders into words and back, through one table per enumeration.
 * The enumerator's value is the index, so a table must keep its enumeration's order; the asserts
 * catch a missing or extra name, not two swapped ones.
 */
#include <array>

#include "api/api_records.h"

namespace {

// A name per kind, in the enumeration's order.
constexpr std::array STATUS_NAMES = {"queued", "proving", "proven", "unproven", "impossible"};
static_assert(STATUS_NAMES.size() == UPLOAD_STATUS_COUNT, "a name per upload status");
constexpr std::array SORT_NAMES = {"new", "top", "plays", "easy", "hard"};
static_assert(SORT_NAMES.size() == LEVEL_SORT_COUNT, "a name per listing order");

template <typename Enum, size_t N>
std::optional<Enum> from_name(const std::array<const char*, N>& names, std::string_view name) {
    // The match is exact: "top" sits at index 1 and gives LevelSort::top, while "Top" gives
    // nothing.
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return Enum(i);
    return std::nullopt;
}

}  // namespace

const char* upload_status_name(UploadStatus status) {
    // at() throws std::out_of_range for a value past the table's end.
    return STATUS_NAMES.at(size_t(status));
}

std::optional<UploadStatus> upload_status_from_name(std::string_view name) {
    return from_name<UploadStatus>(STATUS_NAMES, name);
}

const char* level_sort_name(LevelSort sort) {
    return SORT_NAMES.at(size_t(sort));
}

std::optional<LevelSort> level_sort_from_name(std::string_view name) {
    return from_name<LevelSort>(SORT_NAMES, name);
}
