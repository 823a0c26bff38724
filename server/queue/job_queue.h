#pragma once
// The proof queue in the database: uploads and updates add a job; workers claim one with
// a lease, renew the lease while they prove, and finish it. A job whose lease ran out (its
// worker died) is claimed again; after MAX_PROOF_ATTEMPTS claims it is given up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_records.h"
#include "db/db.h"

constexpr int64_t LEASE_SECONDS = 30;
constexpr int64_t LEASE_RENEW_SECONDS = 10;
constexpr int64_t MAX_PROOF_ATTEMPTS = 3;

struct ClaimedJob {
    int64_t id = 0;
    int64_t level = 0;
    int64_t version = 0;
    int64_t attempts = 0;  // this claim included
    std::string canonical;
    std::optional<std::string> replay;  // the author's, when sent
};

// What a proof found, as stored.
struct FinishedProof {
    UploadStatus status = UploadStatus::unproven;
    std::string reason;
    std::string replay;
    std::string route_png;  // bytes
    ProofFiguresRecord figures;
    int64_t difficulty = 0;
    std::string lint_json = "[]";
    int64_t sim_version = 0;
};

// Inside the caller's transaction.
Result<void> enqueue_proof(Db& db, int64_t level, int64_t version, int64_t author, bool reprove,
                           int64_t now);

// Claims the oldest job that is queued or whose lease ran out, in a transaction of its own.
// A job claimed for the last time too often is given up here and not returned.
Result<std::optional<ClaimedJob>> claim_job(Db& db, std::string_view worker, int64_t now);

// false when the job is no longer this worker's (its lease ran out and another took it).
Result<bool> renew_lease(Db& db, int64_t job, std::string_view worker, int64_t now);

// Stores the proof and ends the job; a proven version becomes the listed one when it is
// newer than the listed one.
Result<void> finish_job(Db& db, const ClaimedJob& job, std::string_view worker,
                        const FinishedProof& proof, int64_t now);

// Gives the job back to the queue: its attempt counted when its proof failed, not when
// the worker is stopping.
Result<void> release_job(Db& db, const ClaimedJob& job, std::string_view worker,
                         bool count_attempt);

// Ends the job as unproven with the reason (its proof kept failing).
Result<void> give_up_job(Db& db, int64_t job, int64_t level, int64_t version,
                         std::string_view reason);

// Queues a new proof of every listed level (after the simulation changed); the count.
Result<int64_t> enqueue_reproofs(Db& db, int64_t now);
