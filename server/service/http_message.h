#pragma once
// A request and its answer as plain records: the service's handler works on these alone,
// so it runs the same behind the HTTP library, in tests and under the fuzzer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // percent-decoded, without the query
    HttpFields query;    // decoded names and values, in order
    HttpFields headers;  // names as sent; looked up without regard to case
    std::string body;
    std::string remote_address;
};

struct HttpResponse {
    int status = 200;
    HttpFields headers;  // Content-Type among them
    std::string body;
};

std::optional<std::string_view> header_value(const HttpRequest& request, std::string_view name);
std::optional<std::string_view> query_value(const HttpRequest& request, std::string_view name);
void set_header(HttpResponse& response, std::string_view name, std::string_view value);
std::optional<std::string_view> response_header(const HttpResponse& response,
                                                std::string_view name);
