/*
 * Writes a key and then its value, passing the text's length because a string_view need not end in
 * a null.
 */
#include "api/json_fields.h"

void put_field(JsonWriter& w, const char* key, std::string_view text) {
    w.Key(key);
    w.String(text.data(), rapidjson::SizeType(text.size()));
}

void put_field(JsonWriter& w, const char* key, int64_t number) {
    w.Key(key);
    w.Int64(number);
}
