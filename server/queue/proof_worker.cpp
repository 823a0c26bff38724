/*
 * Runs the worker loop: claim a job, prove it in a child process, store what came out, and look
 * again. While a proof runs, a second thread renews the job's lease over its own database
 * connection, and the two meet again before the job is ended. Idle waits and shutdown share the
 * flag, mutex and condition in WorkerControl. On shutdown, stop_workers must come before
 * kill_proof_children: a proof killed before the flag is set looks like a failed one and costs its
 * job an attempt.
 */
#include "queue/proof_worker.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "db/db.h"
#include "proving/proof.h"
#include "queue/job_queue.h"

namespace {

// Wall-clock seconds, because workers in several processes compare lease times through one
// database; a steady clock has no shared starting point.
int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

UploadStatus status_of(ProofStatus status) {
    switch (status) {
        case ProofStatus::Proven:
            return UploadStatus::proven;
        case ProofStatus::Impossible:
            return UploadStatus::impossible;
        case ProofStatus::Unproven:
            // Shares the final return, so a value outside the enumerators also ends as unproven,
            // never as proven.
            break;
    }
    return UploadStatus::unproven;
}

// Moves the strings out of the outcome, so the caller must not read them afterwards.
FinishedProof finished(ProofOutcome& outcome) {
    FinishedProof proof;
    proof.status = status_of(outcome.status);
    proof.reason = std::move(outcome.reason);
    proof.replay = std::move(outcome.replay_script);
    proof.route_png = std::move(outcome.route_png);
    proof.figures = {outcome.figures.route_frames, outcome.figures.health_lost,
                     outcome.figures.frames_searched, outcome.figures.seconds};
    proof.difficulty = outcome.difficulty;
    // An empty lint result is stored as an empty JSON array, the same as the field's default.
    proof.lint_json = outcome.lint_json.empty() ? "[]" : std::move(outcome.lint_json);
    proof.sim_version = outcome.sim_version;
    return proof;
}

// Waits up to `ms`, returning early when the worker is told to stop.
void pause(WorkerControl& control, int ms) {
    // The predicate is checked under the mutex before sleeping, so a stop that came earlier
    // returns at once.
    std::unique_lock lock(control.mutex);
    control.wake.wait_for(lock, std::chrono::milliseconds(ms),
                          [&] { return control.stopping.load(); });
}

// Keeps the job's lease while its proof runs, on a connection of its own.
struct LeaseKeeper {
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
};

void keep_lease(const std::string& url, int64_t job, const std::string& worker,
                LeaseKeeper& keeper) {
    // Opened before the mutex is taken, so a slow connection does not hold up prove_one when it
    // sets done.
    Result<Db> db = db_open(url);
    std::unique_lock lock(keeper.mutex);
    while (!keeper.done) {
        // Wakes every 10 seconds against a lease of 30, so a single failed renewal need not lose
        // the job.
        keeper.done_signal.wait_for(lock, std::chrono::seconds(LEASE_RENEW_SECONDS),
                                    [&] { return keeper.done; });
        if (keeper.done) break;
        if (!db) db = db_open(url);
        if (!db) continue;  // the database is away: the next look may reach it
        Result<bool> renewed = renew_lease(*db, job, worker, unix_now());
        // Other errors keep the connection and wait for the next round. If this reopening fails
        // too, the check above tries again then.
        if (!renewed && renewed.error() == Error::DatabaseUnavailable) db = db_open(url);
    }
}

void prove_one(Db& db, const std::string& url, const std::string& worker, ClaimedJob& job,
               WorkerControl& control) {
    LeaseKeeper keeper;
    // The thread holds references to url, worker and keeper, so it must be joined before this
    // function returns.
    std::thread renewer(keep_lease, std::cref(url), job.id, std::cref(worker), std::ref(keeper));
    Result<ProofOutcome> outcome =
        prove_in_child(ProofRequest{job.canonical, job.replay}, default_proof_limits());
    {
        std::lock_guard lock(keeper.mutex);
        keeper.done = true;
    }
    keeper.done_signal.notify_all();
    // Joining before the job is stored or released means no renewal can run after the job has
    // ended.
    renewer.join();
    Result<void> stored;
    if (outcome) {
        std::fprintf(stderr, "%s: level %lld version %lld: %s\n", worker.c_str(),
                     (long long)job.level, (long long)job.version,
                     upload_status_name(status_of(outcome->status)));
        stored = finish_job(db, job, worker, finished(*outcome), unix_now());
    } else if (control.stopping) {
        // A proof that failed during shutdown was probably killed by it, so the attempt is not
        // counted.
        stored = release_job(db, job, worker, false);
    } else if (job.attempts >= MAX_PROOF_ATTEMPTS) {
        // attempts includes this claim: with a limit of 3, failures on claims 1 and 2 go back to
        // the queue and the third ends the job.
        stored = give_up_job(db, job.id, job.level, job.version,
                             std::string("the proof failed ") + std::to_string(job.attempts) +
                                 " times: " + error_name(outcome.error()));
    } else {
        std::fprintf(stderr, "%s: level %lld version %lld: %s, to be tried again\n", worker.c_str(),
                     (long long)job.level, (long long)job.version, error_name(outcome.error()));
        stored = release_job(db, job, worker, true);
    }
    // Not stored: the lease runs out and another worker proves it again.
    if (!stored)
        std::fprintf(stderr, "%s: could not store the proof: %s\n", worker.c_str(),
                     error_name(stored.error()));
}

}  // namespace

void run_proof_worker(const std::string& database_url, const std::string& worker,
                      WorkerControl& control) {
    std::optional<Db> db;
    // Keeps an outage to one printed line; a successful connection resets it, so the next outage
    // is reported again.
    bool said_unavailable = false;
    while (!control.stopping) {
        if (!db) {
            Result<Db> opened = db_open(database_url);
            if (!opened) {
                if (!said_unavailable)
                    std::fprintf(stderr, "%s: database unavailable (%s), trying again\n",
                                 worker.c_str(), error_name(opened.error()));
                said_unavailable = true;
                pause(control, 1000);
                continue;
            }
            db = std::move(*opened);
            said_unavailable = false;
        }
        Result<std::optional<ClaimedJob>> claimed = claim_job(*db, worker, unix_now());
        if (!claimed) {
            // Dropping the connection makes the next round open a new one; after other errors the
            // same one is kept.
            if (claimed.error() == Error::DatabaseUnavailable) db.reset();
            pause(control, 1000);
            continue;
        }
        // The claim succeeded but found no job. After a job there is no pause, so a backlog is
        // worked off without idle waits.
        if (!*claimed) {
            pause(control, IDLE_POLL_MILLISECONDS);
            continue;
        }
        prove_one(*db, database_url, worker, **claimed, control);
    }
}

void stop_workers(WorkerControl& control) {
    {
        // The flag is atomic, yet it is set under the mutex: otherwise it could change between a
        // worker's check and its sleep, and the notify would be missed.
        std::lock_guard lock(control.mutex);
        control.stopping = true;
    }
    control.wake.notify_all();
}

void kill_proof_children() {
    const pid_t self = getpid();
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return;
    while (const dirent* entry = readdir(processes)) {
        // atoi gives 0 for names that are not numbers, such as "meminfo", and those are skipped.
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        // The process may have ended since the folder was read.
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const size_t after_name = line.rfind(')');
        if (after_name == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        // For "42 (a) b) S 7" the text after the last parenthesis gives state S and parent 7.
        if (std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &parent) != 2) continue;
        if (parent != self) continue;
        kill(-pid, SIGKILL);  // a proof leads its own process group
        // Reaches a child that has not yet become a group leader, for which the group kill finds
        // nothing.
        kill(pid, SIGKILL);
    }
    closedir(processes);
}

// Host, process and index together keep names apart across machines, processes and threads, as in
// "box:4120:1". Leases are held under this name, so two running workers must not share one.
std::string worker_name(int index) {
    // Zeroed and filled to one byte less than its size, so a cut-off host name still ends in a
    // null.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(index);
}
