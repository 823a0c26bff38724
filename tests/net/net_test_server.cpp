// A server for the client's tests on another system (the Windows build under Wine): serves
// on 127.0.0.1, prints "PORT CLOSED_PORT" (CLOSED_PORT one where nothing listens), and runs
// until its standard input ends or it is stopped. Every wait in it is bounded.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "local_servers.h"

// Registers fixed routes on a local server, starts it, announces its port and a closed one on
// standard output, then blocks on standard input. The client under test runs in another process,
// so it can learn what the server saw only over HTTP: /elsewhere counts its visits and /hits
// reports the count.
int main() {
    LocalServer server;
    httplib::Server& http = server.http;
    // Shared by two handlers that may run on different server threads, hence atomic.
    std::atomic<int> redirected_hits{0};
    add_echo_routes(http);
    http.Get("/missing", [](const httplib::Request&, httplib::Response& out) {
        out.status = 404;
        out.set_content("{\"error\":\"NotFound\"}", "application/json");
    });
    http.Post("/busy", [](const httplib::Request&, httplib::Response& out) {
        out.status = 429;
        out.set_header("Retry-After", "7");
        out.set_content("{\"error\":\"RateLimited\"}", "application/json");
    });
    http.Get("/moved", [&](const httplib::Request&, httplib::Response& out) {
        out.set_redirect(server.url("/elsewhere"), 307);
    });
    http.Get("/elsewhere", [&](const httplib::Request&, httplib::Response& out) {
        ++redirected_hits;
        out.set_content("followed", "text/plain");
    });
    http.Get("/hits", [&](const httplib::Request&, httplib::Response& out) {
        out.set_content(std::to_string(redirected_hits.load()), "text/plain");
    });
    const std::string thousand(1000, 'x');
    http.Get("/sized", [&](const httplib::Request&, httplib::Response& out) {
        out.set_content(thousand, "text/plain");
    });
    http.Get("/chunked", [&](const httplib::Request&, httplib::Response& out) {
        out.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 10; ++i)
                sink.write(thousand.data(), thousand.size());
            sink.done();
            return true;
        });
    });
    // A fixed sleep stands where an in-process test could use a gate. A client must set its total
    // limit below 3 s to see a timeout here.
    http.Get("/slow", [](const httplib::Request&, httplib::Response& out) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        out.set_content("late", "text/plain");
    });
    server.start();
    // Printed after the start, so whoever reads the line can connect at once.
    std::printf("%d %d\n", server.port(), closed_port());
    // Output to a pipe is buffered in full; without the flush the reader would wait for a line
    // that stays in this process.
    std::fflush(stdout);
    std::string ignored;
    // Lines are read and dropped; only the end of the input leaves the loop.
    while (std::getline(std::cin, ignored)) {
    }
    server.stop();
    return 0;
}
