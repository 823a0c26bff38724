// The proof queue on a real database (a SQLite file, or PostgreSQL when
// TOVEKIN_TEST_POSTGRES is set): leases, workers that die, jobs given up, proofs stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "db/schema.h"
#include "queue/job_queue.h"
#include "server_process.h"

namespace {

// The tests' starting time, in seconds. The queue calls that depend on time take it as an
// argument, so leases run out by adding to T0, without waiting.
constexpr int64_t T0 = 1'800'000'000;

// Each test starts with a migrated database and one author. The helpers record a failed statement
// and go on with an empty result, because an ASSERT cannot be used in a function that returns a
// value.
class ProofQueue : public testing::Test {
  protected:
    void SetUp() override {
        url = fresh_database_url(dir.path);
        Result<Db> opened = db_open(url);
        ASSERT_TRUE(opened) << error_name(opened.error());
        db = std::move(*opened);
        ASSERT_TRUE(migrate_schema(db));
        // The first row, so its id is 1; level_with_versions relies on that when it writes author
        // 1.
        exec("INSERT INTO authors (name, token_hash, created) VALUES ('a', 'h', 0)");
    }

    DbRows exec(std::string_view sql, std::span<const DbValue> params = {}) {
        Result<DbRows> rows = db_exec(db, sql, params);
        EXPECT_TRUE(rows) << sql << ": " << error_name(rows.error());
        return rows ? *rows : DbRows{};
    }

    std::string text(std::string_view sql, std::span<const DbValue> params = {}) {
        const DbRows rows = exec(sql, params);
        // No row gives empty text and a NULL field gives the word NULL, so a test can tell a
        // missing row from an unset column.
        return rows.rows.empty() ? "" : rows.rows[0].fields[0].value_or("NULL");
    }

    // A level with `versions` versions, each of its own bytes and queued for a proof.
    int64_t level_with_versions(int versions) {
        const std::array<DbValue, 1> latest = {int64_t(versions)};
        const int64_t id =
            *db_integer(exec("INSERT INTO levels (author, latest_version, created, updated)"
                             " VALUES (1, $1, 0, 0) RETURNING id",
                             latest)
                            .rows.at(0),
                        0);
        for (int64_t v = 1; v <= versions; ++v) {
            // Level and version are both in the hash, as in hash-1-2, so no two versions share
            // one.
            const std::string hash = "hash-" + std::to_string(id) + "-" + std::to_string(v);
            const std::array<DbValue, 3> row = {id, v, std::string_view(hash)};
            exec(
                "INSERT INTO level_versions (level, version, title, canonical, canonical_hash,"
                " rows_count, cols_count, player_character, status, created)"
                " VALUES ($1, $2, 't', '{}', $3, 1, 1, 'nibly', 'queued', 0)",
                row);
            EXPECT_TRUE(enqueue_proof(db, id, v, 1, false, T0));
        }
        return id;
    }

    std::string status_of(int64_t level, int64_t version) {
        const std::array<DbValue, 2> of = {level, version};
        return text("SELECT status FROM level_versions WHERE level = $1 AND version = $2", of);
    }
    std::string listed_version(int64_t level) {
        const std::array<DbValue, 1> of = {level};
        return text("SELECT current_version FROM levels WHERE id = $1", of);
    }

    std::optional<ClaimedJob> claim(std::string_view worker, int64_t now) {
        Result<std::optional<ClaimedJob>> job = claim_job(db, worker, now);
        EXPECT_TRUE(job) << error_name(job.error());
        return job ? *job : std::nullopt;
    }

    // A finished proof with fixed contents in which only the status varies; tests compare the
    // stored columns with these values.
    static FinishedProof proof(UploadStatus status) {
        FinishedProof proof;
        proof.status = status;
        proof.replay = "10 right";
        proof.route_png = std::string("\x89PNG", 4);
        proof.figures = {10, 0, 100, 0.5};
        proof.difficulty = 2;
        return proof;
    }

    TempDir dir;
    std::string url;
    Db db;
};

// Follows one job through three workers that never finish in time. Each claim raises attempts by
// one, and after the third lease runs out the next claim gets nothing and marks the version
// unproven.
TEST_F(ProofQueue, AJobWhoseWorkerDiedIsClaimedAgainThenGivenUp) {
    const int64_t level = level_with_versions(1);
    const std::optional<ClaimedJob> first = claim("w1", T0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, level);
    EXPECT_EQ(first->attempts, 1);
    EXPECT_EQ(first->canonical, "{}");
    EXPECT_EQ(status_of(level, 1), "proving");
    EXPECT_FALSE(claim("w2", T0 + 1));  // leased

    // One second past the end of the first lease, which began at T0.
    int64_t now = T0 + LEASE_SECONDS + 1;
    const std::optional<ClaimedJob> second = claim("w2", now);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(second->attempts, 2);
    // The first worker comes back late: its proof is not the job's any more.
    ASSERT_TRUE(finish_job(db, *first, "w1", proof(UploadStatus::proven), now));
    EXPECT_EQ(status_of(level, 1), "proving");
    EXPECT_EQ(listed_version(level), "NULL");

    now += LEASE_SECONDS + 1;
    const std::optional<ClaimedJob> third = claim("w3", now);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->attempts, MAX_PROOF_ATTEMPTS);
    now += LEASE_SECONDS + 1;
    EXPECT_FALSE(claim("w4", now));  // three workers died on it: given up
    EXPECT_EQ(status_of(level, 1), "unproven");
    const std::array<DbValue, 1> of = {level};
    EXPECT_NE(text("SELECT reason FROM level_versions WHERE level = $1", of).find("3 times"),
              std::string::npos);
}

TEST_F(ProofQueue, ARenewedLeaseKeepsTheJobAndAStoppingWorkerGivesItBack) {
    level_with_versions(1);
    const std::optional<ClaimedJob> job = claim("w1", T0);
    ASSERT_TRUE(job);
    // Renewed one second before the lease ends. The claim at T0 + LEASE_SECONDS + 1 is past the
    // original end, so it fails only because the renewal moved that end.
    EXPECT_EQ(renew_lease(db, job->id, "w1", T0 + LEASE_SECONDS - 1), true);
    // A worker that does not hold the job gets false as an answer, not an error.
    EXPECT_EQ(renew_lease(db, job->id, "w2", T0 + LEASE_SECONDS - 1), false);
    EXPECT_FALSE(claim("w2", T0 + LEASE_SECONDS + 1));
    // The last argument says whether the attempt counts. With false the next claim is attempt 1
    // again; with true, below, it becomes 2.
    ASSERT_TRUE(release_job(db, *job, "w1", false));
    const std::optional<ClaimedJob> again = claim("w2", T0 + LEASE_SECONDS + 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->attempts, 1);  // a stop is not a failed attempt
    ASSERT_TRUE(release_job(db, *again, "w2", true));
    EXPECT_EQ(claim("w3", T0 + LEASE_SECONDS + 3)->attempts, 2);
}

// Finishes the two versions in reverse order: version 2 is listed first, and the later proof of
// version 1 is stored without taking its place.
TEST_F(ProofQueue, AProvenVersionIsListedUnlessANewerOneAlreadyIs) {
    const int64_t level = level_with_versions(2);
    const std::optional<ClaimedJob> older = claim("w1", T0);
    const std::optional<ClaimedJob> newer = claim("w2", T0);
    ASSERT_TRUE(older && newer);
    // Jobs queued at the same time are handed out in the order they were added, so the first claim
    // is version 1.
    ASSERT_EQ(older->version, 1);
    ASSERT_TRUE(finish_job(db, *newer, "w2", proof(UploadStatus::proven), T0 + 5));
    EXPECT_EQ(listed_version(level), "2");
    ASSERT_TRUE(finish_job(db, *older, "w1", proof(UploadStatus::proven), T0 + 6));
    EXPECT_EQ(listed_version(level), "2");
    EXPECT_EQ(status_of(level, 1), "proven");
    const std::array<DbValue, 1> of = {level};
    // The columns copied to the level must also stay those of version 2.
    EXPECT_EQ(text("SELECT published_hash FROM levels WHERE id = $1", of),
              "hash-" + std::to_string(level) + "-2");
    EXPECT_EQ(text("SELECT difficulty FROM levels WHERE id = $1", of), "2");
    // Images are stored as base64 text: the four bytes from proof() become eight characters, two
    // of them padding.
    EXPECT_EQ(text("SELECT route_png FROM level_versions WHERE level = $1 AND version = 2", of),
              "iVBORw==");
    EXPECT_FALSE(claim("w3", T0 + 100));  // both done
}

// Lists two levels, queues both for a new proof and fails only one. That one loses its listing;
// the other keeps it.
TEST_F(ProofQueue, AReproofThatFailsUnlistsTheLevel) {
    const int64_t kept = level_with_versions(1);
    const int64_t lost = level_with_versions(1);
    // Two rounds are enough for both levels, as a finished job is not claimed again.
    for (int i = 0; i < 2; ++i) {
        const std::optional<ClaimedJob> job = claim("w", T0);
        ASSERT_TRUE(job);
        ASSERT_TRUE(finish_job(db, *job, "w", proof(UploadStatus::proven), T0));
    }
    Result<int64_t> queued = enqueue_reproofs(db, T0 + 10);
    ASSERT_TRUE(queued);
    EXPECT_EQ(*queued, 2);
    EXPECT_EQ(*enqueue_reproofs(db, T0 + 11), 0);  // already queued
    for (int i = 0; i < 2; ++i) {
        const std::optional<ClaimedJob> job = claim("w", T0 + 20);
        ASSERT_TRUE(job);
        // The status is chosen by the level of the claimed job, so the test does not depend on
        // which comes first.
        const UploadStatus status =
            job->level == lost ? UploadStatus::unproven : UploadStatus::proven;
        ASSERT_TRUE(finish_job(db, *job, "w", proof(status), T0 + 20));
    }
    EXPECT_EQ(listed_version(kept), "1");
    EXPECT_EQ(listed_version(lost), "NULL");
}

// Four threads empty one queue of 30 jobs. All claims use T0, so no lease can run out and an id
// seen twice means two workers got the same job.
TEST_F(ProofQueue, ManyWorkersClaimEachJobOnce) {
    constexpr int LEVELS = 30;
    for (int i = 0; i < LEVELS; ++i)
        level_with_versions(1);
    // Each thread appends only to its own inner vector and the outer one is not resized while they
    // run, so no lock is needed.
    std::vector<std::vector<int64_t>> claimed(4);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < claimed.size(); ++w) {
        workers.emplace_back([&, w] {
            // A connection per thread, so the claims compete inside the database.
            Result<Db> own = db_open(url);
            ASSERT_TRUE(own);
            const std::string name = "w" + std::to_string(w);
            while (true) {
                Result<std::optional<ClaimedJob>> job = claim_job(*own, name, T0);
                ASSERT_TRUE(job) << error_name(job.error());
                // An empty result means nothing is left to claim, which ends this worker.
                if (!*job) break;
                claimed[w].push_back((*job)->id);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::vector<int64_t> all;
    for (const auto& ids : claimed)
        all.insert(all.end(), ids.begin(), ids.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), size_t(LEVELS));
    // After sorting, equal ids are neighbours. Thirty ids with no equal pair means each job was
    // claimed exactly once.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

}  // namespace
