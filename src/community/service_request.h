#pragma once
// Requests to the community service, the same for every client: the tool sends them and
// waits (net_send.h), the game and the editor start them and poll (net_call.h).

#include <string>
#include <string_view>

#include "files/error.h"
#include "net/net_request.h"

// `path` under `server` (a normal_server_url), asking for JSON, with a JSON body when there
// is one, and with the author's token when one is given and may go there (over https, or
// to this machine: carries_secrets_safely). Limits for a person who waits for it.
NetRequest service_request(NetMethod method, std::string_view server, std::string_view path,
                           std::string_view token = {}, std::string body = {});

// Whether the author's token may go to `server` (a normal_server_url).
bool token_may_go_to(std::string_view server);

// The line that says why a request got no answer: "cannot reach SERVER: ConnectionRefused",
// "no answer in time from SERVER: NetworkTimeout", and the like.
std::string network_line(std::string_view server, Error error);
