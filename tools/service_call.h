#pragma once
// One request of the level tool to the community service, waited for, within limits that
// suit a person at a terminal.

#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"
#include "net/net_request.h"

// `path` under `server` (a normal_server_url), with the author's token when one is given
// and a JSON body when there is one.
Result<NetResponse> call_service(NetMethod method, std::string_view server, std::string_view path,
                                 std::string_view token = {}, std::string body = {});

// "cannot reach SERVER: ConnectionRefused", and the like for the other network errors.
std::string network_line(std::string_view server, Error error);

// The server named by --server as a normal_server_url; nothing, after the line
// "COMMAND: --server URL: not an http:// or https:// address", when it is none.
std::optional<std::string> server_arg(std::string_view command, std::string_view url);

// Whether the author's token may go to `server`: over https, or to this machine.
bool token_may_go_to(std::string_view server);

// Where the author's record is kept: the file named by --token-file, or the user's own.
Result<std::string> community_place(std::optional<std::string_view> token_file);
