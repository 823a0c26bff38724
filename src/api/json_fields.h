#pragma once
// Writing JSON objects field by field with RapidJSON, for the service's records and the
// clients' own.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// "key":"text" and "key":number, inside an object the caller has started.
void put_field(JsonWriter& w, const char* key, std::string_view text);
void put_field(JsonWriter& w, const char* key, int64_t number);

// The text `write(w)` writes.
template <typename Write>
std::string json_written(Write&& write) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    write(w);
    return std::string(buffer.GetString(), buffer.GetSize());
}
