#pragma once
// A request to a server and its answer, as plain records, the same for every backend
// (net_send.h blocks, net_call.h runs beside the frames).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class NetMethod : uint8_t { Get, Post, Put, Delete };

// "GET", "POST", "PUT", "DELETE".
const char* net_method_name(NetMethod method);

struct NetHeader {
    std::string name;
    std::string value;
};

// What a request may cost. A server that accepts no connection within `connect`, or has not
// answered whole within `total`, is NetworkTimeout; a body longer than `max_body` (after
// decompression) is ResponseTooBig.
struct NetLimits {
    std::chrono::milliseconds connect{5'000};
    std::chrono::milliseconds total{30'000};
    size_t max_body = size_t(8) << 20;
};

struct NetRequest {
    NetMethod method = NetMethod::Get;
    std::string url;  // http:// or https://
    std::vector<NetHeader> headers;
    std::string body;
    NetLimits limits;
};

// The answer, whatever its status. Redirects are never followed: a 3xx comes back as it is,
// with its Location, so a request and its credentials reach no other host than the one named.
struct NetResponse {
    int status = 0;
    std::string content_type;
    std::optional<int64_t> retry_after_seconds;  // when sent as a number of seconds
    std::string location;
    std::string body;
};

// Keeps the headers a client acts on: Content-Type, Retry-After and Location, their names
// compared without regard to case. Other headers are ignored.
void note_response_header(NetResponse& response, std::string_view name, std::string_view value);

// Whether a header can be sent as given: a name of token characters, a value without CR,
// LF or NUL (which would end the header early and start another).
bool is_sendable_header(const NetHeader& header);
