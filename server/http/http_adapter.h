#pragma once
// The service behind cpp-httplib: the library reads requests (bounded in size and time)
// and writes answers; everything else is handle_request's.

#include <expected>
#include <memory>
#include <string>

#include "server_options.h"
#include "service/service.h"

struct HttpServer;
struct HttpServerDeleter {
    void operator()(HttpServer* server) const;
};
using HttpServerHandle = std::unique_ptr<HttpServer, HttpServerDeleter>;

// Binds the address; the line to print when it cannot. `threads` answer at once; a
// connection that has not sent a whole request `request_deadline_seconds` after it opened
// or after its last request is cut.
std::expected<HttpServerHandle, std::string> bind_http(ServiceContext& context,
                                                       const ListenAddress& address, int threads,
                                                       int request_deadline_seconds);
int bound_port(const HttpServer& server);
// Answers until stop_http is called (from another thread); returns once in-flight requests
// are done.
void serve_http(HttpServer& server);
void stop_http(HttpServer& server);
