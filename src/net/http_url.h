#pragma once
// Addresses of servers: "http://HOST[:PORT][/PATH]" and the same with https. Nothing else is
// taken, so no request goes to a file, another scheme, or a host hidden behind user
// information ("http://a@b/").

#include <cstdint>
#include <string>
#include <string_view>

#include "files/error.h"

struct HttpUrl {
    bool secure = false;  // https
    std::string host;     // lower case; an IPv6 address without its brackets
    uint16_t port = 0;    // 80 or 443 when the address names none
    std::string path;     // from its first '/', the query included; "/" when empty
};

// InvalidUrl for anything else than the form above: another scheme, user information, a
// fragment, an empty or malformed host, a port outside 1..65535, spaces or control bytes.
Result<HttpUrl> parse_http_url(std::string_view url);

// The address as written again: the default port left out, an IPv6 host in brackets.
std::string format_http_url(const HttpUrl& url);

// One spelling of a server's address, by which its token is kept: scheme and host in lower
// case, the default port left out, no trailing '/', no query. "HTTP://Example:80/x/" is
// "http://example/x". InvalidUrl as parse_http_url, and for a query.
Result<std::string> normal_server_url(std::string_view url);

// `server` (a normal_server_url) followed by `path` ("/api/levels").
std::string server_endpoint(std::string_view server, std::string_view path);

// localhost, 127.0.0.0/8 and ::1: hosts no proxy can reach for us.
bool is_loopback_host(std::string_view host);

// Whether a secret (an author's token) may go to the server: over https, or over plain http
// only to this machine, where nothing between can read it.
bool carries_secrets_safely(const HttpUrl& url);
