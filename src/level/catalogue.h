#pragma once
// The eleven built-in level documents, embedded in play order.

#include <cstddef>
#include <string_view>

constexpr size_t LEVEL_COUNT = 11;

// Entry `index` (0 to 10): the document's bytes exactly as stored in levels/.
std::string_view catalogue_entry(size_t index);
