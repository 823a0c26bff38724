#pragma once
// A proof worker: claims jobs from the queue and proves each in a child process, until
// told to stop. `serve` runs several on threads; `worker` runs one alone.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

struct WorkerControl {
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::condition_variable wake;
};

// How long an idle worker waits before it looks at the queue again.
constexpr int IDLE_POLL_MILLISECONDS = 250;

void run_proof_worker(const std::string& database_url, const std::string& worker_name,
                      WorkerControl& control);

// Asks every worker to stop after its current job (its proof child is killed by
// kill_proof_children) and wakes the idle ones.
void stop_workers(WorkerControl& control);

// Kills the process groups of this process's children: the running proofs.
void kill_proof_children();

// A name for this worker that tells which machine and process it is.
std::string worker_name(int index);
