/*
 * Builds requests for the community service and words the line shown when one gets no answer.
 * Nothing is sent here: the caller sends the returned request, and on failure passes the Error to
 * network_line with the same server.
 */
#include "community/service_request.h"

#include <chrono>

#include "net/http_url.h"

namespace {

// A level file is at most a mebibyte; no answer of the service is much more.
constexpr size_t MAX_ANSWER_BYTES = size_t(4) << 20;
constexpr std::chrono::seconds CONNECT_WITHIN{10};
constexpr std::chrono::seconds ANSWERED_WITHIN{60};

}  // namespace

NetRequest service_request(NetMethod method, std::string_view server, std::string_view path,
                           std::string_view token, std::string body) {
    NetRequest request;
    request.method = method;
    request.url = server_endpoint(server, path);
    request.limits.connect = CONNECT_WITHIN;
    request.limits.total = ANSWERED_WITHIN;
    request.limits.max_body = MAX_ANSWER_BYTES;
    request.headers.push_back({"Accept", "application/json"});
    // A token that may not go to this server is left out without an error, and the request still
    // goes out unauthenticated.
    if (!token.empty() && token_may_go_to(server)) {
        request.headers.push_back({"Authorization", "Bearer " + std::string(token)});
    }
    if (!body.empty()) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = std::move(body);
    }
    return request;
}

// A server that doesn't parse gives false, and the && keeps *url from being read then.
bool token_may_go_to(std::string_view server) {
    const Result<HttpUrl> url = parse_http_url(server);
    return url && carries_secrets_safely(*url);
}

std::string network_line(std::string_view server, Error error) {
    std::string what;
    switch (error) {
        case Error::NetworkTimeout:
            what = "no answer in time from ";
            break;
        case Error::ConnectionLost:
            what = "lost the connection to ";
            break;
        case Error::ResponseTooBig:
            what = "too large an answer from ";
            break;
        // Other errors share this wording; the error name at the line's end still tells them
        // apart.
        default:
            what = "cannot reach ";
            break;
    }
    return what + std::string(server) + ": " + error_name(error);
}
