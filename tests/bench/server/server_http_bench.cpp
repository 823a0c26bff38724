// The listing and a level's file under many concurrent clients on loopback, ours beside
// the HTTP library alone serving the same bytes from memory with the same threads and
// connection limits. Rounds alternate between the two; each prints one JSON line:
//   {"server": "ours"|"peer", "target": "listing"|"file", "requests_per_second": R,
//    "p99_ms": P, "median_ms": M, "errors": E}
//
//   server_http_bench [--clients N] [--seconds S] [--rounds R]
//   server_http_bench peer FILE   (internal: the peer, serving FILE's bytes)
//
// Each request is a connection of its own: with the library's thread per connection, 64
// kept-alive connections on 32 threads would leave half the clients waiting seconds for a
// connection to close, on both servers alike, and the figures would measure only that.
// Each client sends from a loopback address of its own, a new one every
// KEEP_ALIVE_REQUESTS requests: the per-address read limit sees many people, not one that
// asks thousands of times a second, and its cost is in the figure.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "api/api_records.h"
#include "http/http_limits.h"
#include "http/wide_backlog_server.h"
#include "server_options.h"
#include "service/service.h"
#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

int run_peer(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string body = bytes.str();
    WideBacklogServer server;
    server.new_task_queue = [] { return new httplib::ThreadPool(size_t(DEFAULT_HTTP_THREADS)); };
    server.set_payload_max_length(BODY_MAX_BYTES);
    server.set_read_timeout(READ_TIMEOUT_SECONDS, 0);
    server.set_write_timeout(WRITE_TIMEOUT_SECONDS, 0);
    server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    server.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    server.widen_backlog();  // as ours does
    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}

struct Load {
    double requests_per_second = 0;
    double p99_ms = 0;
    double median_ms = 0;
    int64_t errors = 0;
};

std::atomic<int> next_address = 0;

Load load(int port, const std::string& path, int clients, std::chrono::duration<double> length) {
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<int64_t> errors(static_cast<size_t>(clients));
    const auto began = std::chrono::steady_clock::now();
    const auto until =
        began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(length);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            while (std::chrono::steady_clock::now() < until) {
                httplib::Client client = loopback_client(port, client_address(next_address++));
                client.set_keep_alive(false);
                for (size_t n = 0;
                     n < KEEP_ALIVE_REQUESTS && std::chrono::steady_clock::now() < until; ++n) {
                    const auto sent = std::chrono::steady_clock::now();
                    const httplib::Result result = client.Get(path);
                    const double ms = std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - sent)
                                          .count();
                    if (!result || result->status != 200) {
                        ++errors[size_t(c)];
                        break;
                    }
                    latencies[size_t(c)].push_back(ms);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::vector<double> all;
    Load result;
    for (int c = 0; c < clients; ++c) {
        all.insert(all.end(), latencies[size_t(c)].begin(), latencies[size_t(c)].end());
        result.errors += errors[size_t(c)];
    }
    std::ranges::sort(all);
    if (all.empty()) return result;
    result.requests_per_second = double(all.size()) / seconds;
    result.p99_ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    result.median_ms = all[all.size() / 2];
    return result;
}

void print(const char* server, const char* target, const Load& figures) {
    std::printf(
        "{\"server\": \"%s\", \"target\": \"%s\", \"requests_per_second\": %.1f, \"p99_ms\": %.3f,"
        " \"median_ms\": %.3f, \"errors\": %lld}\n",
        server, target, figures.requests_per_second, figures.p99_ms, figures.median_ms,
        (long long)figures.errors);
    std::fflush(stdout);
}

int option(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "peer") return run_peer(argv[2]);
    const int clients = option(argc, argv, "--clients", 64);
    const auto length = std::chrono::seconds(option(argc, argv, "--seconds", 3));
    const int rounds = option(argc, argv, "--rounds", 5);

    // Ours, with a page of small proven levels.
    ScratchDir dir;
    const std::string database = "sqlite:" + dir.path + "/tovekin.db";
    auto ours = start_server(TOVEKIN_SERVER, serve_arguments(database, dir.path, 2));
    if (!ours) return std::fprintf(stderr, "%s\n", ours.error().c_str()), 1;
    httplib::Client setup = loopback_client(ours->port, client_address(next_address++));
    std::vector<ClientAuthor> authors;
    for (int a = 0; a < 3; ++a)
        if (auto author = create_author(setup, "bench " + std::to_string(a)))
            authors.push_back(*author);
    int64_t last = 0;
    for (int n = 0; n < LEVELS_PER_PAGE && !authors.empty(); ++n) {
        const ClientAuthor& author = authors[size_t(n) % authors.size()];
        const Reply sent =
            call(setup, "POST", "/api/levels",
                 upload_body("bench level " + std::to_string(n), walk_level(n * 13), walk_replay()),
                 author.token);
        last = sent.json().value("id", int64_t(0));
        await_proof(setup, last, author.token, 60s);
    }
    const std::string listing = "/api/levels?sort=new";
    const std::string file = "/api/levels/" + std::to_string(last) + "/file";
    struct Target {
        const char* name;
        std::string path;
        std::string bytes;
        ServiceProcess peer;
    };
    std::vector<Target> targets;
    for (const auto& [name, path] : {std::pair{"listing", listing}, std::pair{"file", file}}) {
        const Reply reply = call(setup, "GET", path);
        if (reply.status != 200)
            return std::fprintf(stderr, "%s: %d\n", path.c_str(), reply.status), 1;
        const std::string bytes_file = dir.path + "/" + name + ".bytes";
        std::ofstream(bytes_file, std::ios::binary) << reply.body;
        auto peer = start_server(argv[0], {"peer", bytes_file});
        if (!peer) return std::fprintf(stderr, "%s\n", peer.error().c_str()), 1;
        targets.push_back({name, path, reply.body, std::move(*peer)});
    }
    std::fprintf(stderr, "listing %zu bytes, file %zu bytes; %d clients, %d rounds of %lld s\n",
                 targets[0].bytes.size(), targets[1].bytes.size(), clients, rounds,
                 (long long)length.count());
    for (int round = 0; round < rounds; ++round)
        for (const Target& target : targets) {
            print("ours", target.name, load(ours->port, target.path, clients, length));
            print("peer", target.name, load(target.peer.port, target.path, clients, length));
        }
    return 0;
}
