#pragma once
// Reading a request's JSON body strictly: one object, each field of a known name and type,
// no name twice, nesting bounded before anything is parsed. Anything else is BadRequest.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service/api_error.h"

enum class FieldType : uint8_t { String, StringOrNull, Bool };

struct BodyField {
    const char* name;
    FieldType type;
    bool required;
};

// The fields' values in the order asked; a field absent or null reads as neither.
struct BodyValue {
    std::optional<std::string> text;
    std::optional<bool> flag;
};

constexpr int JSON_MAX_DEPTH = 8;

ApiResult<std::vector<BodyValue>> read_json_body(std::string_view body,
                                                 std::span<const BodyField> fields);
