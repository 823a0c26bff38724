/*
 * Decides what is kept of an answer's headers and which request headers may go out, without
 * touching the network. An incoming value is first stripped of surrounding blanks and line ends,
 * then matched by name and stored in the caller's record. A repeated header replaces the earlier
 * value, except that an unusable Retry-After leaves the field alone. The check on outgoing headers
 * changes nothing.
 */
#include "net/net_request.h"

#include <charconv>

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The characters HTTP allows in a header's name.
bool is_token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

const char* net_method_name(NetMethod method) {
    switch (method) {
        case NetMethod::Get:
            return "GET";
        case NetMethod::Post:
            return "POST";
        case NetMethod::Put:
            return "PUT";
        case NetMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

void note_response_header(NetResponse& response, std::string_view name, std::string_view value) {
    value = trimmed(value);
    if (same_name(name, "Content-Type")) {
        response.content_type = value;
    } else if (same_name(name, "Location")) {
        response.location = value;
    } else if (same_name(name, "Retry-After")) {
        // The other form, an HTTP date, is left unread: a client then waits as it would anyway.
        int64_t seconds = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The whole value must be a number: "120" is kept, while "120s" stops at the s and "-5" is
        // negative, so neither is stored.
        if (ec == std::errc() && end == value.data() + value.size() && seconds >= 0) {
            response.retry_after_seconds = seconds;
        }
    }
}

bool is_sendable_header(const NetHeader& header) {
    if (header.name.empty()) return false;
    for (char c : header.name)
        if (!is_token_char(c)) return false;
    // The length 3 is given because a plain C string would end at the NUL and leave it out of the
    // search.
    return header.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}
