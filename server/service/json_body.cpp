/*
 * Turns a JSON body into values lined up with the caller's field table, or refuses it whole.
 * Nesting is measured on the raw text, then RapidJSON parses it, then each member is matched to a
 * field by name and checked for type, and last the required fields are checked.
 */
#include "service/json_body.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace {

// The deepest nesting of arrays and objects, strings skipped; counted before parsing, so
// a deep document never reaches the parser.
int nesting_depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so the quote in \" doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            // For {"a":["[",1]} this reaches 2: the bracket inside the string is not counted.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

ApiResult<std::vector<BodyValue>> read_json_body(std::string_view body,
                                                 std::span<const BodyField> fields) {
    if (nesting_depth(body) > JSON_MAX_DEPTH) return refuse(Error::BadRequest);
    rapidjson::Document document;
    // The iterative parser doesn't recurse on nested input, and encoding validation makes invalid
    // UTF-8 in a string a parse error.
    constexpr unsigned FLAGS =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    document.Parse<FLAGS>(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) return refuse(Error::BadRequest);
    std::vector<BodyValue> values(fields.size());
    std::vector<bool> seen(fields.size(), false);
    for (const auto& member : document.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        // fields.size() stands for "no such field".
        size_t index = fields.size();
        for (size_t i = 0; i < fields.size(); ++i)
            if (name == fields[i].name) index = i;
        // A repeated name is refused, so a later value can't replace an earlier one.
        if (index == fields.size() || seen[index]) return refuse(Error::BadRequest);
        seen[index] = true;
        const rapidjson::Value& value = member.value;
        switch (fields[index].type) {
            case FieldType::StringOrNull:
                // Null leaves both optionals empty but the field counts as seen, so it satisfies a
                // required StringOrNull.
                if (value.IsNull()) break;
                [[fallthrough]];
            case FieldType::String:
                if (!value.IsString()) return refuse(Error::BadRequest);
                values[index].text.emplace(value.GetString(), value.GetStringLength());
                break;
            case FieldType::Bool:
                if (!value.IsBool()) return refuse(Error::BadRequest);
                values[index].flag = value.GetBool();
                break;
        }
    }
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].required && !seen[i]) return refuse(Error::BadRequest);
    return values;
}
