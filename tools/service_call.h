#pragma once
// The level tool's side of the community service: its requests sent and waited for, and
// the options publish and get share.

#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"
#include "net/net_request.h"

// service_request's request, sent and waited for.
Result<NetResponse> call_service(NetMethod method, std::string_view server, std::string_view path,
                                 std::string_view token = {}, std::string body = {});

// The server named by --server as a normal_server_url; nothing, after the line
// "COMMAND: --server URL: not an http:// or https:// address", when it is none.
std::optional<std::string> server_arg(std::string_view command, std::string_view url);

// Where the author's record is kept: the file named by --token-file, or the user's own.
Result<std::string> community_place(std::optional<std::string_view> token_file);
