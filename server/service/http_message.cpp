/*
 * Finds and sets the named fields of requests and responses by a linear scan in which the first
 * match wins. Header names compare without regard to case, query names exactly. Lookups return
 * views into the record's own strings, so a view must not outlive the record or a change to that
 * field.
 */
#include "service/http_message.h"

#include <algorithm>
#include <cctype>

namespace {

bool same_name(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal here takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, hence the cast of each char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string_view> find_field(const HttpFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (same_name(key, name)) return std::string_view(value);
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> header_value(const HttpRequest& request, std::string_view name) {
    return find_field(request.headers, name);
}

std::optional<std::string_view> query_value(const HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.query)
        if (key == name) return std::string_view(value);
    return std::nullopt;
}

void set_header(HttpResponse& response, std::string_view name, std::string_view value) {
    for (auto& [key, old] : response.headers) {
        if (same_name(key, name)) {
            old = value;
            return;
        }
    }
    response.headers.emplace_back(name, value);
}

std::optional<std::string_view> response_header(const HttpResponse& response,
                                                std::string_view name) {
    return find_field(response.headers, name);
}
