/*
 * Puts handle_request behind a cpp-httplib server. bind_http sets up the server and binds its
 * socket; serve_http then accepts connections on it until stop_http ends the loop. Each request is
 * copied into the service's own HttpRequest, and the answer is copied back into the library's
 * response. The handlers and serve_http share the watchdog kept beside the server: serve_http runs
 * it for as long as the accept loop runs, and the handlers tell it of requests read.
 */
#include "http/http_adapter.h"

#include <httplib.h>

#include <cerrno>
#include <cstring>

#include "http/connection_watchdog.h"
#include "http/http_limits.h"
#include "http/wide_backlog_server.h"
#include "service/api_error.h"

struct HttpServer {
    WideBacklogServer server;
    ConnectionWatchdog watchdog;
    int port = 0;
};

// Defined here because HttpServer is complete only in this file; elsewhere the type is just
// declared, so a default deleter could not destroy it.
void HttpServerDeleter::operator()(HttpServer* server) const {
    delete server;
}

namespace {

HttpRequest request_of(const httplib::Request& from) {
    HttpRequest request;
    request.method = from.method;
    request.path = from.path;
    // A name given twice, as in ?tag=a&tag=b, becomes two entries: pairs are appended, not merged.
    for (const auto& [name, value] : from.params)
        request.query.emplace_back(name, value);
    for (const auto& [name, value] : from.headers)
        request.headers.emplace_back(name, value);
    request.body = from.body;
    request.remote_address = from.remote_addr;
    return request;
}

void answer(const HttpResponse& from, httplib::Response& to) {
    to.status = from.status;
    std::string content_type;
    bool encoded = false;
    for (const auto& [name, value] : from.headers) {
        // The type is held back and passed along with the body below, because the library sets
        // that header itself and would otherwise send it twice.
        if (name == "Content-Type") {
            content_type = value;
        } else {
            to.set_header(name.c_str(), value);
            encoded |= name == "Content-Encoding";
        }
    }
    if (encoded && !from.body.empty()) {
        // Already compressed: through a provider of known length, which the library sends
        // as it is rather than compressing it again.
        auto body = std::make_shared<std::string>(from.body);
        // The lambda shares ownership of the copied body, since the library calls it after this
        // function has returned and `from` may be gone.
        to.set_content_provider(body->size(), content_type,
                                [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                    return sink.write(body->data() + offset, length);
                                });
    } else if (!from.body.empty() || !content_type.empty()) {
        to.set_content(from.body, content_type.c_str());
    }
}

// The library's own refusals (a body over the limit, a broken request line) as the API's.
Error kind_of_status(int status) {
    switch (status) {
        case 413:
            return Error::PayloadTooLarge;
        case 404:
            return Error::NotFound;
        case 405:
            return Error::MethodNotAllowed;
        case 503:
            return Error::DatabaseUnavailable;
        default:
            // For example, 400 becomes BadRequest and 500 becomes Unexpected.
            return status >= 500 ? Error::Unexpected : Error::BadRequest;
    }
}

}  // namespace

std::expected<HttpServerHandle, std::string> bind_http(ServiceContext& context,
                                                       const ListenAddress& address, int threads,
                                                       int request_deadline_seconds) {
    HttpServerHandle run(new HttpServer);
    run->watchdog.request_deadline = std::chrono::seconds(request_deadline_seconds);
    WideBacklogServer& server = run->server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    server.set_payload_max_length(BODY_MAX_BYTES);
    server.set_read_timeout(READ_TIMEOUT_SECONDS, 0);
    server.set_write_timeout(WRITE_TIMEOUT_SECONDS, 0);
    server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    if (address.host.find(':') != std::string::npos) server.set_address_family(AF_INET6);
    // The library's default also sets SO_REUSEPORT, which would let a second server bind a
    // port in use without an error.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    ConnectionWatchdog& watchdog = run->watchdog;
    // The context is held by reference and must outlive the server. The watchdog reference stays
    // valid when the handle is moved, as the HttpServer itself stays in place on the heap.
    const auto handler = [&context, &watchdog](const httplib::Request& from,
                                               httplib::Response& to) {
        note_request_read(watchdog, from.remote_addr, from.remote_port);
        answer(handle_request(context, request_of(from)), to);
    };
    server.Get(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
    // Names the overload whose handler runs once the body has been read whole; note_request_read
    // and the copy of the body rely on that.
    server.Post(".*", httplib::Server::Handler(handler));
    server.Put(".*", httplib::Server::Handler(handler));
    server.Patch(".*", httplib::Server::Handler(handler));
    server.set_error_handler([](const httplib::Request&, httplib::Response& to) {
        // A body already present is the service's own error answer, which must not be replaced.
        if (!to.body.empty()) return;
        answer(error_response(api_error(kind_of_status(to.status))), to);
        to.set_header("X-Content-Type-Options", "nosniff");
    });
    // Cleared so that an errno left by some earlier call is not reported as the reason.
    errno = 0;
    int port = address.port;
    // Port 0 asks the system for a free port, and the assignment keeps the one chosen for
    // bound_port.
    const bool bound = port == 0 ? (port = server.bind_to_any_port(address.host)) > 0
                                 : server.bind_to_port(address.host, port);
    if (!bound) {
        // Saved before the strings are built, since allocating may change errno.
        const int why = errno;
        return std::unexpected("cannot listen on " + address.host + ":" +
                               std::to_string(address.port) + ": " +
                               (why == EADDRINUSE ? std::string("the address is in use")
                                : why != 0        ? std::string(std::strerror(why))
                                                  : std::string("the address cannot be bound")));
    }
    // Needs the bound socket, so it comes after the bind.
    server.widen_backlog();
    run->port = port;
    return run;
}

int bound_port(const HttpServer& server) {
    return server.port;
}

void serve_http(HttpServer& server) {
    start_watchdog(server.watchdog, server.port);
    server.server.listen_after_bind();
    stop_watchdog(server.watchdog);
}

void stop_http(HttpServer& server) {
    server.server.stop();
}
