// Proof throughput: a batch of distinct levels (the game's own and variants of each that
// differ in a dialogue line, so no single long proof decides the time) queued while no
// worker runs, then proven by a server with 1, 2 or 4 workers; the wall time from the
// server's start to the last proof stored. Rounds alternate the worker counts; each run
// prints one JSON line:
//   {"workers": W, "levels": N, "proven": P, "seconds": S, "search_seconds": T,
//    "longest_search_seconds": L}
//
//   server_proof_bench [--rounds R] [--variants V]
#include <signal.h>

#include <cstdio>
#include <thread>

#include "service/rate_limits.h"
#include "service_client.h"
#include "service_process.h"

using namespace std::literals;

namespace {

constexpr int WORKER_COUNTS[] = {1, 2, 4};

int option(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

std::vector<std::string> batch(int variants) {
    std::vector<std::string> levels;
    for (const BuiltInLevel& level : built_in_levels()) {
        levels.push_back(level.text);
        // Every level has its variants, the longest proof too: a level proven once
        // among others' four copies would be a quarter of the batch on its own.
        for (int v = 1; v <= variants; ++v)
            levels.push_back(
                level_variant(level.text, v).value_or(finish_line_variant(level.text, v)));
    }
    return levels;
}

// The batch queued in a fresh database by a server that proves nothing.
bool queue_batch(const std::string& database, const std::string& dir,
                 const std::vector<std::string>& levels) {
    auto server = start_server(TOVEKIN_SERVER, serve_arguments(database, dir, 0));
    if (!server) return std::fprintf(stderr, "%s\n", server.error().c_str()), false;
    std::vector<ClientAuthor> authors;
    const size_t author_count =
        (levels.size() + QUEUED_PROOFS_PER_AUTHOR - 1) / QUEUED_PROOFS_PER_AUTHOR;
    for (size_t a = 0; a < author_count; ++a) {
        httplib::Client client = loopback_client(server->port, client_address(int(a)));
        if (auto author = create_author(client, "author " + std::to_string(a)))
            authors.push_back(*author);
    }
    for (size_t i = 0; i < levels.size() && authors.size() == author_count; ++i) {
        httplib::Client client =
            loopback_client(server->port, client_address(int(i % author_count)));
        const Reply sent = call(client, "POST", "/api/levels",
                                upload_body("level " + std::to_string(i), levels[i]),
                                authors[i % author_count].token);
        if (sent.status != 202)
            return std::fprintf(stderr, "upload %zu: %s\n", i, sent.body.c_str()), false;
    }
    return stop_process(*server, SIGTERM) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = option(argc, argv, "--rounds", 3);
    const std::vector<std::string> levels = batch(option(argc, argv, "--variants", 3));
    std::fprintf(stderr, "%zu levels, %d rounds\n", levels.size(), rounds);
    for (int round = 0; round < rounds; ++round)
        for (const int workers : WORKER_COUNTS) {
            ScratchDir dir;
            const std::string database = "sqlite:" + dir.path + "/tovekin.db";
            if (!queue_batch(database, dir.path, levels)) return 1;
            const auto began = std::chrono::steady_clock::now();
            auto server =
                start_server(TOVEKIN_SERVER, serve_arguments(database, dir.path, workers));
            if (!server) return std::fprintf(stderr, "%s\n", server.error().c_str()), 1;
            while (query_count(database, "SELECT COUNT(*) FROM jobs WHERE state <> 'done'") > 0)
                std::this_thread::sleep_for(20ms);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const int64_t proven = query_count(
                database, "SELECT COUNT(*) FROM level_versions WHERE status = 'proven'");
            // The solver's own time, summed and the longest, beside the wall time: what
            // the workers spend apart from searching (starting children, drawing route
            // maps, the queue) is the rest.
            const int64_t searched_ms =
                query_count(database, "SELECT SUM(proof_millis) FROM level_versions");
            const int64_t longest_ms =
                query_count(database, "SELECT MAX(proof_millis) FROM level_versions");
            stop_process(*server, SIGTERM);
            std::printf(
                "{\"workers\": %d, \"levels\": %zu, \"proven\": %lld, \"seconds\": %.3f,"
                " \"search_seconds\": %.3f, \"longest_search_seconds\": %.3f}\n",
                workers, levels.size(), (long long)proven, seconds, double(searched_ms) / 1000,
                double(longest_ms) / 1000);
            std::fflush(stdout);
        }
    return 0;
}
