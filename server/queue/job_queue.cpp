/*
 * Keeps the proof queue in the database and moves a job and its level version through their states
 * together. Jobs enter as queued, a claim takes the oldest under a lease that can be renewed, and
 * the claim ends when the job is finished, released or given up. Renewing, finishing and releasing
 * change a job only while its row is 'proving' and names the calling worker, so one that has lost
 * its job to another changes nothing. Where more than one table changes, a single transaction
 * covers them.
 */
#include "queue/job_queue.h"

#include <array>

#include "db/listing_generation.h"
#include "proving/proof.h"
#include "service/secrets.h"

namespace {

// For statements whose rows are not needed. An UPDATE that matches no row is still a success here,
// so callers that must know use db_exec and look at `changed`.
Result<void> run(Db& db, std::string_view sql, std::span<const DbValue> params) {
    Result<DbRows> done = db_exec(db, sql, params);
    if (!done) return std::unexpected(done.error());
    return {};
}

// Returns what `work` returns. An error from it undoes all its statements, while a success that
// did nothing, such as an empty claim, is committed like any other.
template <typename Work>
auto in_immediate_transaction(Db& db, Work&& work) -> decltype(work()) {
    // On SQLite an immediate transaction takes the write lock at the start, so no other writer can
    // slip in between what `work` reads and what it then writes.
    if (Result<void> begun = db_begin(db, DbBegin::Immediate); !begun)
        return std::unexpected(begun.error());
    auto result = work();
    if (!result) {
        db_rollback(db);
        return result;
    }
    if (Result<void> committed = db_commit(db); !committed)
        return std::unexpected(committed.error());
    return result;
}

// The claim itself: the oldest claimable job, taken in one statement. PostgreSQL skips the
// rows other workers hold; SQLite's transaction holds the only write lock.
std::string claim_sql(DbKind kind) {
    // The attempt is counted at the claim, not at the end, so a worker that dies has still used
    // one. The lease test is strict: with lease_until 1000 a job can be taken over at 1001 but not
    // at 1000. Ordering by id puts such a job ahead of younger ones that are still queued.
    std::string sql =
        "UPDATE jobs SET state = 'proving', lease_until = $1, attempts = attempts + 1,"
        " worker = $2 WHERE id = (SELECT id FROM jobs"
        " WHERE state = 'queued' OR (state = 'proving' AND lease_until < $3)"
        " ORDER BY id LIMIT 1";
    if (kind == DbKind::Postgres) sql += " FOR UPDATE SKIP LOCKED";
    sql += ") RETURNING id, level, version, attempts";
    return sql;
}

}  // namespace

Result<void> enqueue_proof(Db& db, int64_t level, int64_t version, int64_t author, bool reprove,
                           int64_t now) {
    // The level_versions row has to exist by the time the job is claimed, or claim_job fails with
    // DatabaseFault.
    const std::array<DbValue, 5> params = {level, version, author, int64_t(reprove ? 1 : 0), now};
    return run(db,
               "INSERT INTO jobs (level, version, author, reprove, state, created)"
               " VALUES ($1, $2, $3, $4, 'queued', $5)",
               params);
}

// Loops because a job that has used up its attempts is given up and the next one tried. It ends
// with a job to prove, an empty optional when nothing can be claimed, or an error.
Result<std::optional<ClaimedJob>> claim_job(Db& db, std::string_view worker, int64_t now) {
    for (;;) {
        Result<std::optional<ClaimedJob>> claimed =
            in_immediate_transaction(db, [&]() -> Result<std::optional<ClaimedJob>> {
                const std::array<DbValue, 3> params = {now + LEASE_SECONDS, worker, now};
                Result<DbRows> taken = db_exec(db, claim_sql(db.kind), params);
                if (!taken) return std::unexpected(taken.error());
                if (taken->rows.empty()) return std::optional<ClaimedJob>();
                const DbRow& row = taken->rows[0];
                ClaimedJob job;
                job.id = db_integer(row, 0).value_or(0);
                job.level = db_integer(row, 1).value_or(0);
                job.version = db_integer(row, 2).value_or(0);
                job.attempts = db_integer(row, 3).value_or(0);
                const std::array<DbValue, 2> of = {job.level, job.version};
                Result<DbRows> text = db_exec(db,
                                              "SELECT canonical, authors_replay FROM "
                                              "level_versions WHERE level = $1 AND version = $2",
                                              of);
                if (!text) return std::unexpected(text.error());
                // The error rolls the claim back, so the job keeps its former state and attempt
                // count.
                if (text->rows.empty()) return std::unexpected(Error::DatabaseFault);
                job.canonical = text->rows[0].fields.at(0).value_or("");
                // Stays an optional, so that no replay differs from an empty one.
                job.replay = text->rows[0].fields.at(1);
                // A job over the limit is not marked, as it is about to be given up. The status
                // test in the statement spares a version that already has a result, as one being
                // proved again can have: it keeps that status during the new proof.
                if (job.attempts <= MAX_PROOF_ATTEMPTS) {
                    if (Result<void> marked = run(db,
                                                  "UPDATE level_versions SET status = 'proving'"
                                                  " WHERE level = $1 AND version = $2 AND status "
                                                  "IN ('queued', 'proving')",
                                                  of);
                        !marked)
                        return std::unexpected(marked.error());
                }
                return std::optional<ClaimedJob>(std::move(job));
            });
        if (!claimed || !*claimed) return claimed;
        const ClaimedJob& job = **claimed;
        // The count includes this claim. Were the maximum 3, the claims numbered 1 to 3 would be
        // proved and the fourth given up. By now the claim is committed, so give_up_job can open a
        // transaction of its own.
        if (job.attempts <= MAX_PROOF_ATTEMPTS) return claimed;
        // Its proof stopped every worker that took it: not tried again.
        Result<void> given_up = give_up_job(
            db, job.id, job.level, job.version,
            "the proof stopped its worker " + std::to_string(MAX_PROOF_ATTEMPTS) + " times");
        if (!given_up) return std::unexpected(given_up.error());
    }
}

// False means that the job is no longer this worker's, which is not an error. A lease that has run
// out can still be renewed as long as no other worker has taken the job, since lease_until is not
// tested.
Result<bool> renew_lease(Db& db, int64_t job, std::string_view worker, int64_t now) {
    const std::array<DbValue, 3> params = {now + LEASE_SECONDS, job, worker};
    Result<DbRows> renewed = db_exec(
        db, "UPDATE jobs SET lease_until = $1 WHERE id = $2 AND worker = $3 AND state = 'proving'",
        params);
    if (!renewed) return std::unexpected(renewed.error());
    return renewed->changed > 0;
}

// Ends the job, stores the result and then decides whether the level's listing changes. As all of
// it is one transaction, an error on the way leaves the job 'proving', to be claimed again once
// its lease runs out.
Result<void> finish_job(Db& db, const ClaimedJob& job, std::string_view worker,
                        const FinishedProof& proof, int64_t now) {
    return in_immediate_transaction(db, [&]() -> Result<void> {
        // Only the job's holder finishes it: a worker whose lease ran out leaves it to the next.
        const std::array<DbValue, 2> mine = {job.id, std::string_view(worker)};
        Result<DbRows> ended = db_exec(
            db,
            "UPDATE jobs SET state = 'done' WHERE id = $1 AND worker = $2 AND state = 'proving'",
            mine);
        if (!ended) return std::unexpected(ended.error());
        // Success as well, with nothing stored: the caller is not told that its proof was dropped.
        // The job is ended first so that all later statements run for its holder only.
        if (ended->changed == 0) return {};
        // A proof may list a level, or a new version of it, or change its difficulty.
        if (Result<void> noted = note_listing_change(db); !noted) return noted;
        const bool proven = proof.status == UploadStatus::proven;
        // Kept in a named string because `route` is made from a view of it, which must stay valid
        // until the UPDATE has run.
        const std::string png = base64_encode(proof.route_png);
        // Without a proof both become null, which also clears a replay and map stored by an
        // earlier proof of this version.
        const DbValue replay = proven ? DbValue(std::string_view(proof.replay)) : nullptr;
        const DbValue route = proven ? DbValue(std::string_view(png)) : nullptr;
        // The order must match $1 to $13 in the statement below. Seconds are stored as whole
        // milliseconds, cut and not rounded: 1.2345 becomes 1234.
        const std::array<DbValue, 13> stored = {std::string_view(upload_status_name(proof.status)),
                                                std::string_view(proof.reason),
                                                replay,
                                                route,
                                                std::string_view(proof.lint_json),
                                                proof.figures.route_frames,
                                                proof.figures.health_lost,
                                                proof.figures.frames_searched,
                                                int64_t(proof.figures.seconds * 1000),
                                                proof.difficulty,
                                                proof.sim_version,
                                                job.level,
                                                job.version};
        if (Result<void> kept = run(
                db,
                "UPDATE level_versions SET status = $1, reason = $2, replay = $3, route_png = $4,"
                " lint = $5, route_frames = $6, health_lost = $7, frames_searched = $8,"
                " proof_millis = $9, difficulty = $10, sim_version = $11"
                " WHERE level = $12 AND version = $13",
                stored);
            !kept)
            return kept;
        const std::array<DbValue, 2> of = {job.level, job.version};
        Result<DbRows> found =
            db_exec(db,
                    "SELECT l.current_version, v.canonical_hash, l.plays, l.clears FROM levels l"
                    " JOIN level_versions v ON v.level = l.id WHERE l.id = $1 AND v.version = $2",
                    of);
        if (!found) return std::unexpected(found.error());
        if (found->rows.empty()) return {};  // deleted meanwhile
        const DbRow& row = found->rows[0];
        const std::optional<int64_t> current = db_integer(row, 0);
        const std::string hash = row.fields.at(1).value_or("");
        // With version 3 listed, a proof of 3 or 4 goes on to be listed, but a late one of 2 does
        // not replace it. A level with nothing listed takes any proven version.
        if (proven && (!current || *current <= job.version)) {
            const std::array<DbValue, 2> same = {std::string_view(hash), job.level};
            // The level itself is left out, since a new proof of its listed version would
            // otherwise find its own hash and be turned down.
            Result<DbRows> taken =
                db_exec(db, "SELECT id FROM levels WHERE published_hash = $1 AND id <> $2", same);
            if (!taken) return std::unexpected(taken.error());
            // This replaces the 'proven' status stored above, while the replay, map and figures
            // stay. The levels row is not touched, so a version listed before remains so.
            if (!taken->rows.empty()) {
                // Another level published the same document first: this one stays unlisted.
                return run(db,
                           "UPDATE level_versions SET status = 'unproven',"
                           " reason = 'the same level is already published'"
                           " WHERE level = $1 AND version = $2",
                           of);
            }
            // Played often enough, the clear rate decides instead of the proof.
            const int by_players = difficulty_from_clear_rate(db_integer(row, 2).value_or(0),
                                                              db_integer(row, 3).value_or(0));
            // A by_players of 0 or less leaves the proof's difficulty in force. The hash written
            // here is the one the check above finds when another level brings the same document.
            const std::array<DbValue, 5> listed = {
                job.version, std::string_view(hash),
                by_players > 0 ? int64_t(by_players) : proof.difficulty, now, job.level};
            if (Result<void> moved = run(
                    db,
                    "UPDATE levels SET current_version = $1, published_hash = $2, difficulty = $3,"
                    " updated = $4 WHERE id = $5",
                    listed);
                !moved)
                return moved;
        } else if (!proven && current && *current == job.version) {
            // A new proof of the listed version failed (the simulation changed): unlisted.
            const std::array<DbValue, 1> level = {job.level};
            // The hash goes with the version, so this level no longer keeps another with the same
            // document from being listed.
            return run(
                db, "UPDATE levels SET current_version = NULL, published_hash = NULL WHERE id = $1",
                level);
        }
        // Also reached when a version that is not the listed one fails: if 4 fails while 3 is
        // listed, 3 stays.
        return {};
    });
}

Result<void> release_job(Db& db, const ClaimedJob& job, std::string_view worker,
                         bool count_attempt) {
    return in_immediate_transaction(db, [&]() -> Result<void> {
        // The last value is what comes off attempts. A job claimed as attempt 2 goes back to 1
        // when the attempt is not to count, so its next claim is number 2 again.
        const std::array<DbValue, 3> params = {job.id, worker, int64_t(count_attempt ? 0 : 1)};
        Result<DbRows> released =
            db_exec(db,
                    "UPDATE jobs SET state = 'queued', attempts = attempts - $3, lease_until = 0"
                    " WHERE id = $1 AND worker = $2 AND state = 'proving'",
                    params);
        if (!released) return std::unexpected(released.error());
        if (released->changed == 0) return {};  // no longer this worker's
        // Its author sees it waiting again, not a proof that no one is running.
        const std::array<DbValue, 2> of = {job.level, job.version};
        // A version that kept an earlier result while being proved again is not 'proving', so it
        // keeps that result here too.
        return run(db,
                   "UPDATE level_versions SET status = 'queued'"
                   " WHERE level = $1 AND version = $2 AND status = 'proving'",
                   of);
    });
}

// Tests neither worker nor state, unlike finish_job and release_job: it ends the job whoever holds
// it. The caller must therefore hold it, as claim_job does right after its own claim.
Result<void> give_up_job(Db& db, int64_t job, int64_t level, int64_t version,
                         std::string_view reason) {
    return in_immediate_transaction(db, [&]() -> Result<void> {
        const std::array<DbValue, 1> id = {job};
        if (Result<void> ended = run(db, "UPDATE jobs SET state = 'done' WHERE id = $1", id);
            !ended)
            return ended;
        // Only a version still waiting for a result becomes unproven. A listed level whose new
        // proof is given up keeps its status and its listing.
        const std::array<DbValue, 3> params = {reason, level, version};
        return run(db,
                   "UPDATE level_versions SET status = 'unproven', reason = $1"
                   " WHERE level = $2 AND version = $3 AND status IN ('queued', 'proving')",
                   params);
    });
}

// Adds one job for each listed level that has no unfinished job for its listed version, and
// returns how many were added. Calling it again while those jobs wait adds no duplicates; once
// they are done, a further call queues the levels anew.
Result<int64_t> enqueue_reproofs(Db& db, int64_t now) {
    const std::array<DbValue, 1> params = {now};
    Result<DbRows> added = db_exec(
        db,
        "INSERT INTO jobs (level, version, author, reprove, state, created)"
        " SELECT l.id, l.current_version, l.author, 1, 'queued', CAST($1 AS BIGINT) FROM levels l"
        " WHERE l.current_version IS NOT NULL AND NOT EXISTS (SELECT 1 FROM jobs j"
        " WHERE j.level = l.id AND j.version = l.current_version AND j.state <> 'done')",
        params);
    if (!added) return std::unexpected(added.error());
    return added->changed;
}
