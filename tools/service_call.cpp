/*
 * Joins building a request to sending it, turns a --server value into a normalised URL or a line
 * on stderr, and lets a given token file win over the default place, whose lookup can fail.
 */
#include "service_call.h"

#include <cstdio>

#include "community/community_store.h"
#include "community/service_request.h"
#include "net/http_url.h"
#include "net/net_send.h"

Result<NetResponse> call_service(NetMethod method, std::string_view server, std::string_view path,
                                 std::string_view token, std::string body) {
    return send_request(service_request(method, server, path, token, std::move(body)));
}

std::optional<std::string> server_arg(std::string_view command, std::string_view url) {
    Result<std::string> server = normal_server_url(url);
    if (server) return std::move(*server);
    // A string_view need not end in a null, so %.*s gets each length, as the int it requires.
    std::fprintf(stderr, "%.*s: --server %.*s: not an http:// or https:// address\n",
                 int(command.size()), command.data(), int(url.size()), url.data());
    return std::nullopt;
}

Result<std::string> community_place(std::optional<std::string_view> token_file) {
    if (token_file) return std::string(*token_file);
    return default_community_place();
}
