// tovekin-server: the community service. See server_options.cpp for its command line.

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "db/db.h"
#include "db/schema.h"
#include "http/http_adapter.h"
#include "proving/proof.h"
#include "queue/job_queue.h"
#include "queue/proof_worker.h"
#include "server_options.h"
#include "service/secrets.h"
#include "service/service.h"

namespace {

// Lets a caller tell a bad command line from a failure while running, which exits with 1.
constexpr int EXIT_WRONG_ARGUMENTS = 2;

// Returns the exit status so that callers can end with `return fail(...)`; the bool functions drop
// it with a comma and return false.
int fail(const std::string& line) {
    std::fprintf(stderr, "tovekin-server: error: %s\n", line.c_str());
    return 1;
}

// SIGINT and SIGTERM are taken by sigwait on the main thread only: every thread started
// after this inherits the mask.
sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // A stop signal that arrives during startup stays pending until sigwait takes it, rather than
    // ending the process at once.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

std::string database_problem(const std::string& url, Error error) {
    // Never the URL's password: only what comes before a user's credentials end.
    std::string shown = url;
    if (const size_t at = shown.find('@');
        at != std::string::npos && shown.starts_with("postgres")) {
        const size_t scheme_end = shown.find("://") + 3;
        const size_t colon = shown.find(':', scheme_end);
        if (colon != std::string::npos && colon < at) shown.replace(colon, at - colon, ":***");
    }
    if (error == Error::DatabaseFault)
        return "the database " + shown + " has a newer schema than this program, or a fault";
    return "cannot open the database " + shown + " (" + error_name(error) + ")";
}

// Opens the database and brings its schema up to date.
bool prepare_database(const std::string& url) {
    Result<Db> db = db_open(url);
    if (!db) return fail(database_problem(url, db.error())), false;
    if (Result<void> migrated = migrate_schema(*db); !migrated)
        return fail(database_problem(url, migrated.error())), false;
    return true;
}

bool make_data_dir(const ServerOptions& options) {
    if (!options.database_url.starts_with("sqlite:")) return true;
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(options.data_dir, error);
    if (error)
        return fail("cannot make the data folder " + options.data_dir + ": " + error.message()),
               false;
    return true;
}

// `ok` is only ever set to false here, so the caller must start it as true. The caller needs it
// because an empty result alone does not say that reading failed.
std::optional<std::string> read_operator_token_hash(const std::string& file, bool& ok) {
    std::ifstream in(file);
    std::string token;
    // Only the first line counts. An empty file fails here; an empty first line passes and is
    // refused by the length check.
    if (!in || !std::getline(in, token)) {
        ok = false;
        fail("cannot read the operator's token from " + file);
        return std::nullopt;
    }
    // A Windows line ending or trailing spaces would change the hash. They are removed before the
    // length is checked, so they cannot make up the 16 characters.
    while (!token.empty() && (token.back() == '\r' || token.back() == ' '))
        token.pop_back();
    if (token.size() < 16) {
        ok = false;
        fail("the operator's token in " + file + " is shorter than 16 characters");
        return std::nullopt;
    }
    return sha256_hex(token);
}

// Proof workers on threads of this process.
struct Workers {
    // The threads hold a reference to this struct, so it must stay in place until stop_all has
    // joined them.
    WorkerControl control;
    std::vector<std::thread> threads;
    std::atomic<size_t> ended = 0;
};

// Each thread gets its own copy of the URL and of its name, the name being made on the calling
// thread while `i` still has its value. With a count of 0 no thread starts, and stop_all has
// nothing to wait for.
void start_workers(Workers& workers, const std::string& database_url, int count) {
    for (int i = 0; i < count; ++i)
        workers.threads.emplace_back([&workers, database_url, name = worker_name(i)] {
            run_proof_worker(database_url, name, workers.control);
            // Counted only after run_proof_worker has returned, so a counted worker starts no
            // further proof.
            ++workers.ended;
        });
}

// Stops the workers and kills their proofs. A worker that claimed a job as the stop came
// may start its proof after a first kill, so the proofs are killed until every worker
// has ended: no proof outlives the program, and each job killed goes back to the queue.
void stop_all(Workers& workers) {
    // Asked to stop before any kill, so that a worker whose proof is killed has already been told
    // not to go on.
    stop_workers(workers.control);
    while (workers.ended < workers.threads.size()) {
        kill_proof_children();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread& worker : workers.threads)
        worker.join();
}

int run_serve(const ServerOptions& options) {
    // Must come before any thread is started, as threads inherit the mask they are created with.
    const sigset_t signals = stop_signals();
    if (!make_data_dir(options) || !prepare_database(options.database_url)) return 1;
    ServiceConfig config;
    config.database_url = options.database_url;
    config.web_root = options.web_dir;
    config.trusted_proxies = options.trusted_proxies;
    config.uploads_per_day = options.uploads_per_day;
    if (options.operator_token_file) {
        bool ok = true;
        config.operator_token_hash = read_operator_token_hash(*options.operator_token_file, ok);
        if (!ok) return 1;
    }
    // Declared before the HTTP server so that it is destroyed after it: the handlers keep a
    // reference to it.
    ServiceContext context;
    init_service(context, std::move(config));
    std::expected<HttpServerHandle, std::string> http =
        bind_http(context, options.listen, options.http_threads, options.request_deadline_seconds);
    // Binding comes before any thread is started, so a port in use can end the program with a
    // plain return. Returning past a std::thread that has not been joined would terminate the
    // process.
    if (!http) return fail(http.error());
    HttpServer& server = **http;

    Workers workers;
    start_workers(workers, options.database_url, options.workers);
    std::atomic<bool> served = false;
    std::thread serving([&] {
        serve_http(server);
        served = true;
    });
    const bool ipv6 = options.listen.host.find(':') != std::string::npos;
    std::printf("listening on http://%s%s%s:%d\n", ipv6 ? "[" : "", options.listen.host.c_str(),
                ipv6 ? "]" : "", bound_port(server));
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // would not see it.
    std::fflush(stdout);

    int signal_number = 0;
    sigwait(&signals, &signal_number);
    std::fprintf(stderr, "tovekin-server: stopping\n");
    // The library may not have started listening yet: ask until it has stopped.
    while (!served) {
        stop_http(server);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Requests in progress finish first, and only then are the workers stopped and their proofs
    // killed.
    serving.join();
    stop_all(workers);
    std::fprintf(stderr, "tovekin-server: stopped\n");
    return 0;
}

// Proves from the queue without HTTP, with a single worker, and stops in the same way as
// run_serve.
int run_worker(const ServerOptions& options) {
    const sigset_t signals = stop_signals();
    if (!make_data_dir(options) || !prepare_database(options.database_url)) return 1;
    Workers workers;
    start_workers(workers, options.database_url, 1);
    std::fprintf(stderr, "tovekin-server: worker proving from the queue\n");
    int signal_number = 0;
    sigwait(&signals, &signal_number);
    stop_all(workers);
    return 0;
}

// Starts no workers and leaves the signals unblocked, so an interrupt ends it in the usual way.
int run_reprove(const ServerOptions& options) {
    if (!prepare_database(options.database_url)) return 1;
    Result<Db> db = db_open(options.database_url);
    if (!db) return fail(database_problem(options.database_url, db.error()));
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // One transaction covers the whole enqueue: on an error the rollback below leaves the queue as
    // it was.
    if (Result<void> begun = db_begin(*db, DbBegin::Immediate); !begun)
        return fail(database_problem(options.database_url, begun.error()));
    Result<int64_t> queued = enqueue_reproofs(*db, now);
    if (!queued) {
        db_rollback(*db);
        return fail(database_problem(options.database_url, queued.error()));
    }
    if (Result<void> committed = db_commit(*db); !committed)
        return fail(database_problem(options.database_url, committed.error()));
    std::printf("queued %lld proofs\n", static_cast<long long>(*queued));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program's name: an argc of 3 gives two arguments. An argc of 0 gives an empty list
    // instead of a range that starts past its end.
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::expected<ServerOptions, std::string> options =
        parse_server_arguments(arguments, default_data_dir());
    if (!options) {
        std::fprintf(stderr, "tovekin-server: error: %s\n", options.error().c_str());
        return EXIT_WRONG_ARGUMENTS;
    }
    switch (options->command) {
        case ServerCommand::Help:
            std::fputs(SERVER_USAGE, stdout);
            return 0;
        case ServerCommand::Prove:
            // The outcome goes to stdout, so nothing else may be printed there on this path.
            return run_prove_command();
        case ServerCommand::Serve:
            return run_serve(*options);
        case ServerCommand::Worker:
            return run_worker(*options);
        case ServerCommand::Reprove:
            return run_reprove(*options);
    }
    // Reached only if the command holds a value that no case names.
    return 1;
}
