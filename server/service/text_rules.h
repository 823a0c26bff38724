#pragma once
// What the service accepts as a name or a title: printable UTF-8 of a bounded length.

#include <cstddef>
#include <string_view>

constexpr size_t NAME_MAX_CODE_POINTS = 40;
constexpr size_t TITLE_MAX_CODE_POINTS = 80;
constexpr size_t REPORT_REASON_MAX_CODE_POINTS = 500;

// Well-formed UTF-8 of 1 to `max_code_points` code points, none of them a control
// character (C0, DEL, C1), a line or paragraph separator, or a lone combining start;
// not only spaces.
bool is_printable_text(std::string_view text, size_t max_code_points);
