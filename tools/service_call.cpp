#include "service_call.h"

#include <chrono>
#include <cstdio>

#include "community/community_store.h"
#include "net/http_url.h"
#include "net/net_send.h"

namespace {

// A level file is at most a mebibyte, and its answer little more.
constexpr size_t MAX_ANSWER_BYTES = size_t(4) << 20;

}  // namespace

Result<NetResponse> call_service(NetMethod method, std::string_view server, std::string_view path,
                                 std::string_view token, std::string body) {
    NetRequest request;
    request.method = method;
    request.url = server_endpoint(server, path);
    request.limits.connect = std::chrono::seconds(10);
    request.limits.total = std::chrono::seconds(60);
    request.limits.max_body = MAX_ANSWER_BYTES;
    request.headers.push_back({"Accept", "application/json"});
    if (!token.empty())
        request.headers.push_back({"Authorization", "Bearer " + std::string(token)});
    if (!body.empty()) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = std::move(body);
    }
    return send_request(request);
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
        default:
            what = "cannot reach ";
            break;
    }
    return what + std::string(server) + ": " + error_name(error);
}

std::optional<std::string> server_arg(std::string_view command, std::string_view url) {
    Result<std::string> server = normal_server_url(url);
    if (server) return std::move(*server);
    std::fprintf(stderr, "%.*s: --server %.*s: not an http:// or https:// address\n",
                 int(command.size()), command.data(), int(url.size()), url.data());
    return std::nullopt;
}

Result<std::string> community_place(std::optional<std::string_view> token_file) {
    if (token_file) return std::string(*token_file);
    return default_community_place();
}

bool token_may_go_to(std::string_view server) {
    const Result<HttpUrl> url = parse_http_url(server);
    return url && carries_secrets_safely(*url);
}
