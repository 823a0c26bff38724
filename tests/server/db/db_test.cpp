// The database layer on both backends: the same statements give the same answers and the
// same failure kinds on SQLite (a file of the test's own) and PostgreSQL (a fresh database
// in the cluster TOVEKIN_TEST_POSTGRES names). Without that variable the PostgreSQL cases
// are skipped; with it, a cluster that cannot be reached fails them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "db/db.h"
#include "test_postgres.h"

using namespace std::literals;

// The backend's name in the test's name and messages.
void PrintTo(DbKind kind, std::ostream* out) {
    *out << (kind == DbKind::Sqlite ? "Sqlite" : "Postgres");
}

namespace {

Db open_or_fail(const std::string& url) {
    Result<Db> db = db_open(url);
    EXPECT_TRUE(db.has_value()) << "cannot open the database: " << error_name(db.error());
    return db ? std::move(*db) : Db{};
}

DbRows exec_or_fail(Db& db, std::string_view sql, std::span<const DbValue> params = {}) {
    Result<DbRows> rows = db_exec(db, sql, params);
    EXPECT_TRUE(rows.has_value()) << sql << ": " << error_name(rows.error());
    return rows ? std::move(*rows) : DbRows{};
}

int64_t count_of(Db& db, std::string_view table) {
    const DbRows rows = exec_or_fail(db, "SELECT count(*) FROM "s + std::string(table));
    return rows.rows.empty() ? -1 : db_integer(rows.rows[0], 0).value_or(-1);
}

std::string name_of(const Result<DbRows>& result) {
    return result ? "success" : error_name(result.error());
}

class DbTest : public testing::TestWithParam<DbKind> {
  protected:
    void SetUp() override {
        if (GetParam() == DbKind::Sqlite) {
            std::string dir = (std::filesystem::temp_directory_path() / "tovekin-db.XXXXXX");
            ASSERT_NE(mkdtemp(dir.data()), nullptr);
            sqlite_dir_ = dir;
            url_ = "sqlite:" + dir + "/service.db";
        } else {
            const std::optional<std::string> admin = test_postgres_admin_url();
            if (!admin) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
            Result<std::string> url = create_test_database(*admin);
            ASSERT_TRUE(url.has_value())
                << "the test cluster " << *admin << " cannot be used: " << error_name(url.error());
            url_ = *url;
        }
        db_ = open_or_fail(url_);
        ASSERT_TRUE(db_.connection);
        ASSERT_EQ(db_.kind, GetParam());
    }

    void TearDown() override {
        if (!sqlite_dir_.empty()) std::filesystem::remove_all(sqlite_dir_);
    }

    std::string url_;
    std::string sqlite_dir_;
    Db db_;
};

TEST_P(DbTest, ValuesAreBoundNeverSpliced) {
    exec_or_fail(db_, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    const std::array<std::string_view, 7> bodies = {
        "x'); DROP TABLE notes; --", "' OR '1'='1", "$1", "\\'", "%_", "; DELETE FROM notes", "",
    };
    int64_t id = 0;
    for (std::string_view body : bodies) {
        const std::array<DbValue, 2> row = {++id, body};
        exec_or_fail(db_, "INSERT INTO notes (id, body) VALUES ($1, $2)", row);
    }
    id = 0;
    for (std::string_view body : bodies) {
        const std::array<DbValue, 1> key = {++id};
        const DbRows found = exec_or_fail(db_, "SELECT body FROM notes WHERE id = $1", key);
        ASSERT_EQ(found.rows.size(), 1u) << body;
        EXPECT_EQ(found.rows[0].fields[0], std::string(body));
    }
    // The table, and every row in it, outlived the values.
    EXPECT_EQ(count_of(db_, "notes"), int64_t(bodies.size()));
    // A value is its bytes, however it is cut from a longer text.
    constexpr std::string_view longer = "annabel";
    const std::array<DbValue, 2> cut = {int64_t{100}, longer.substr(0, 3)};
    exec_or_fail(db_, "INSERT INTO notes (id, body) VALUES ($1, $2)", cut);
    const DbRows cut_back = exec_or_fail(db_, "SELECT body FROM notes WHERE id = 100");
    ASSERT_EQ(cut_back.rows.size(), 1u);
    EXPECT_EQ(cut_back.rows[0].fields[0], "ann");
    // A value compared against holds no pattern or operator either.
    const std::array<DbValue, 1> probe = {"' OR '1'='1"sv};
    EXPECT_EQ(exec_or_fail(db_, "SELECT id FROM notes WHERE body = $1", probe).rows.size(), 1u);
}

TEST_P(DbTest, ValuesComeBackAsTheyWent) {
    exec_or_fail(db_, "CREATE TABLE kept (id INTEGER PRIMARY KEY, number BIGINT, words TEXT)");
    struct Case {
        DbValue number;
        DbValue words;
        std::optional<std::string> number_text;
        std::optional<std::string> words_text;
    };
    const std::array<Case, 6> cases = {{
        {std::numeric_limits<int64_t>::max(), "the top"sv, "9223372036854775807", "the top"},
        {std::numeric_limits<int64_t>::min(), "the bottom"sv, "-9223372036854775808", "the bottom"},
        {int64_t{0}, ""sv, "0", ""},  // empty text is not NULL
        {int64_t{-1}, nullptr, "-1", std::nullopt},
        {nullptr, "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 \xf0\x9f\x8e\xae"sv, std::nullopt,
         "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 \xf0\x9f\x8e\xae"},
        {nullptr, nullptr, std::nullopt, std::nullopt},
    }};
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::array<DbValue, 3> row = {int64_t(i), cases[i].number, cases[i].words};
        exec_or_fail(db_, "INSERT INTO kept (id, number, words) VALUES ($1, $2, $3)", row);
    }
    const DbRows rows = exec_or_fail(db_, "SELECT number, words FROM kept ORDER BY id");
    ASSERT_EQ(rows.rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.rows[i].fields[0], cases[i].number_text);
        EXPECT_EQ(rows.rows[i].fields[1], cases[i].words_text);
        if (const auto* number = std::get_if<int64_t>(&cases[i].number))
            EXPECT_EQ(db_integer(rows.rows[i], 0), *number);
        else
            EXPECT_EQ(db_integer(rows.rows[i], 0), std::nullopt);
    }
    // NULL compares as NULL, not as an empty text or zero.
    const std::array<DbValue, 1> none = {nullptr};
    EXPECT_EQ(exec_or_fail(db_, "SELECT id FROM kept WHERE words = $1", none).rows.size(), 0u);
    EXPECT_EQ(exec_or_fail(db_, "SELECT id FROM kept WHERE words IS NULL").rows.size(), 2u);
}

TEST_P(DbTest, CountsTheRowsAChangeTouched) {
    exec_or_fail(db_, "CREATE TABLE jobs (id INTEGER PRIMARY KEY, state TEXT NOT NULL)");
    EXPECT_EQ(exec_or_fail(db_,
                           "INSERT INTO jobs (id, state) VALUES "
                           "(1, 'queued'), (2, 'queued'), (3, 'done')")
                  .changed,
              3);
    const DbRows claimed =
        exec_or_fail(db_, "UPDATE jobs SET state = 'proving' WHERE state = 'queued' RETURNING id");
    EXPECT_EQ(claimed.changed, 2);
    EXPECT_EQ(claimed.rows.size(), 2u);
    EXPECT_EQ(exec_or_fail(db_, "SELECT id FROM jobs").changed, 0);  // a read changes nothing
    EXPECT_EQ(exec_or_fail(db_, "DELETE FROM jobs WHERE state = 'gone'").changed, 0);
    EXPECT_EQ(exec_or_fail(db_, "DELETE FROM jobs WHERE state = 'done'").changed, 1);
}

TEST_P(DbTest, EachFailureHasItsKind) {
    exec_or_fail(db_, "CREATE TABLE authors (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
    exec_or_fail(db_,
                 "CREATE TABLE levels (id INTEGER PRIMARY KEY, author INTEGER NOT NULL "
                 "REFERENCES authors (id), rows_count INTEGER CHECK (rows_count > 0))");
    exec_or_fail(db_, "INSERT INTO authors (id, name) VALUES (1, 'ann')");
    struct Case {
        const char* what;
        const char* sql;
        Error error;
    };
    const std::array<Case, 8> cases = {{
        {"a taken unique name", "INSERT INTO authors (id, name) VALUES (2, 'ann')",
         Error::DatabaseConflict},
        {"a taken primary key", "INSERT INTO authors (id, name) VALUES (1, 'bob')",
         Error::DatabaseConflict},
        {"a missing value", "INSERT INTO authors (id, name) VALUES (3, NULL)",
         Error::DatabaseConflict},
        {"a missing author", "INSERT INTO levels (id, author, rows_count) VALUES (1, 9, 1)",
         Error::DatabaseConflict},
        {"a failed check", "INSERT INTO levels (id, author, rows_count) VALUES (1, 1, 0)",
         Error::DatabaseConflict},
        {"broken SQL", "SELEKT 1", Error::DatabaseFault},
        {"an unknown table", "SELECT id FROM nowhere", Error::DatabaseFault},
        {"an unknown column", "SELECT colour FROM authors", Error::DatabaseFault},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(name_of(db_exec(db_, c.sql)), error_name(c.error)) << c.what;
        // A refused statement leaves the connection usable and the tables unchanged.
        EXPECT_EQ(count_of(db_, "authors"), 1) << c.what;
        EXPECT_EQ(count_of(db_, "levels"), 0) << c.what;
    }
}

TEST_P(DbTest, TransactionsCommitOrRollBackWhole) {
    exec_or_fail(db_, "CREATE TABLE names (name TEXT PRIMARY KEY)");
    const std::array<DbValue, 1> ann = {"ann"sv};
    const std::array<DbValue, 1> bob = {"bob"sv};
    const std::string insert = "INSERT INTO names (name) VALUES ($1)";

    ASSERT_TRUE(db_begin(db_));
    exec_or_fail(db_, insert, ann);
    ASSERT_TRUE(db_rollback(db_));
    EXPECT_EQ(count_of(db_, "names"), 0);

    // A statement refused part way: the caller rolls back, and its earlier statements go too.
    ASSERT_TRUE(db_begin(db_, DbBegin::Immediate));
    exec_or_fail(db_, insert, ann);
    exec_or_fail(db_, insert, bob);
    EXPECT_EQ(name_of(db_exec(db_, insert, ann)), "DatabaseConflict");
    ASSERT_TRUE(db_rollback(db_));
    EXPECT_EQ(count_of(db_, "names"), 0);

    ASSERT_TRUE(db_begin(db_));
    exec_or_fail(db_, insert, ann);
    exec_or_fail(db_, insert, bob);
    ASSERT_TRUE(db_commit(db_));
    // Seen from another connection, so it is in the database, not in this one's view.
    Db other = open_or_fail(url_);
    EXPECT_EQ(count_of(other, "names"), 2);
}

// Workers claim queued jobs at once, each in a transaction of its own held a moment: every
// job goes to exactly one of them. PostgreSQL skips the rows others hold; SQLite lets one
// writer in at a time.
TEST_P(DbTest, EachJobGoesToOneClaimer) {
    constexpr int JOBS = 40;
    constexpr int CLAIMERS = 4;
    exec_or_fail(db_, "CREATE TABLE jobs (id INTEGER PRIMARY KEY, worker INTEGER)");
    for (int64_t id = 1; id <= JOBS; ++id) {
        const std::array<DbValue, 1> row = {id};
        exec_or_fail(db_, "INSERT INTO jobs (id) VALUES ($1)", row);
    }
    const std::string claim =
        GetParam() == DbKind::Postgres
            ? "UPDATE jobs SET worker = $1 WHERE id = (SELECT id FROM jobs WHERE worker IS NULL "
              "ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id"
            : "UPDATE jobs SET worker = $1 WHERE id = (SELECT id FROM jobs WHERE worker IS NULL "
              "ORDER BY id LIMIT 1) RETURNING id";

    std::array<std::vector<int64_t>, CLAIMERS> claimed;
    std::array<std::string, CLAIMERS> failures;
    std::vector<std::thread> claimers;
    for (int worker = 0; worker < CLAIMERS; ++worker) {
        claimers.emplace_back([&, worker] {
            Result<Db> db = db_open(url_);
            if (!db) {
                failures[worker] = error_name(db.error());
                return;
            }
            const std::array<DbValue, 1> me = {int64_t(worker)};
            for (;;) {
                if (!db_begin(*db, DbBegin::Immediate)) {
                    failures[worker] = "begin";
                    return;
                }
                Result<DbRows> rows = db_exec(*db, claim, me);
                if (!rows) {
                    failures[worker] = error_name(rows.error());
                    (void)db_rollback(*db);
                    return;
                }
                std::this_thread::sleep_for(1ms);  // others try meanwhile
                if (!db_commit(*db)) {
                    failures[worker] = "commit";
                    return;
                }
                if (rows->rows.empty()) return;  // nothing left
                claimed[worker].push_back(db_integer(rows->rows[0], 0).value_or(-1));
            }
        });
    }
    for (std::thread& claimer : claimers)
        claimer.join();

    std::map<int64_t, int> claimers_of;
    for (int worker = 0; worker < CLAIMERS; ++worker) {
        EXPECT_EQ(failures[worker], "") << "claimer " << worker;
        for (int64_t id : claimed[worker])
            ++claimers_of[id];
    }
    EXPECT_EQ(claimers_of.size(), size_t(JOBS));
    for (const auto& [id, count] : claimers_of)
        EXPECT_EQ(count, 1) << "job " << id;
    // The database agrees with what each claimer was told.
    for (int worker = 0; worker < CLAIMERS; ++worker) {
        const std::array<DbValue, 1> me = {int64_t(worker)};
        EXPECT_EQ(exec_or_fail(db_, "SELECT id FROM jobs WHERE worker = $1", me).rows.size(),
                  claimed[worker].size());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DbTest, testing::Values(DbKind::Sqlite, DbKind::Postgres),
                         [](const testing::TestParamInfo<DbKind>& info) {
                             return testing::PrintToString(info.param);
                         });

// --- PostgreSQL's own ways to fail ---------------------------------------------------

class PostgresTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::optional<std::string> admin = test_postgres_admin_url();
        if (!admin) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        admin_url_ = *admin;
        Result<std::string> url = create_test_database(admin_url_);
        ASSERT_TRUE(url.has_value())
            << "the test cluster " << admin_url_ << " cannot be used: " << error_name(url.error());
        url_ = *url;
        admin_ = open_or_fail(admin_url_);
        db_ = open_or_fail(url_);
        ASSERT_TRUE(admin_.connection && db_.connection);
    }

    int64_t backend_of(Db& db) {
        const DbRows rows = exec_or_fail(db, "SELECT pg_backend_pid()");
        return rows.rows.empty() ? -1 : db_integer(rows.rows[0], 0).value_or(-1);
    }

    // Ends `db`'s server process, as an administrator or a restart does, and waits until
    // it has gone.
    void terminate(int64_t backend) {
        const std::array<DbValue, 1> pid = {backend};
        // Integers are bound as 64-bit: a function of a 32-bit one takes a cast.
        exec_or_fail(admin_, "SELECT pg_terminate_backend(CAST($1 AS INTEGER))", pid);
        for (int i = 0; i < 500; ++i) {
            if (exec_or_fail(admin_, "SELECT pid FROM pg_stat_activity WHERE pid = $1", pid)
                    .rows.empty())
                return;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "the server process " << backend << " did not end";
    }

    std::string admin_url_;
    std::string url_;
    Db admin_;
    Db db_;
};

// A connection closed while idle is opened again for the next statement: nothing of it was
// lost, so the statement runs.
TEST_F(PostgresTest, ConnectionClosedWhileIdleIsOpenedAgain) {
    const int64_t before = backend_of(db_);
    terminate(before);
    const int64_t after = backend_of(db_);
    EXPECT_NE(after, -1);
    EXPECT_NE(after, before);
    // Statements prepared on the old connection are made again on the new one.
    const std::array<DbValue, 1> value = {int64_t{41}};
    const DbRows rows = exec_or_fail(db_, "SELECT $1 + 1", value);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(db_integer(rows.rows[0], 0), 42);
}

// A transaction lost with its connection is never half carried on: every statement fails
// until the caller ends it, and what it wrote is not there.
TEST_F(PostgresTest, TransactionLostWithItsConnectionFailsUntilEnded) {
    exec_or_fail(db_, "CREATE TABLE names (name TEXT PRIMARY KEY)");
    const std::array<DbValue, 1> ann = {"ann"sv};
    const std::array<DbValue, 1> bob = {"bob"sv};
    ASSERT_TRUE(db_begin(db_));
    exec_or_fail(db_, "INSERT INTO names (name) VALUES ($1)", ann);
    terminate(backend_of(db_));

    EXPECT_EQ(name_of(db_exec(db_, "INSERT INTO names (name) VALUES ($1)", bob)),
              "DatabaseUnavailable");
    EXPECT_EQ(name_of(db_exec(db_, "SELECT name FROM names")), "DatabaseUnavailable");
    const Result<void> committed = db_commit(db_);
    ASSERT_FALSE(committed.has_value());
    EXPECT_EQ(committed.error(), Error::DatabaseUnavailable);

    // Ended: the next statement runs on a new connection, outside any transaction.
    EXPECT_EQ(count_of(db_, "names"), 0);
    exec_or_fail(db_, "INSERT INTO names (name) VALUES ($1)", bob);
    Db other = open_or_fail(url_);
    EXPECT_EQ(count_of(other, "names"), 1);
}

TEST_F(PostgresTest, ConnectionLostDuringAStatementIsUnavailable) {
    const int64_t backend = backend_of(db_);
    Result<DbRows> slept;
    std::thread sleeper([&] { slept = db_exec(db_, "SELECT pg_sleep(30)"); });
    const std::array<DbValue, 1> pid = {backend};
    bool sleeping = false;
    for (int i = 0; i < 500 && !sleeping; ++i) {
        sleeping = !exec_or_fail(admin_,
                                 "SELECT pid FROM pg_stat_activity WHERE pid = $1 AND "
                                 "state = 'active' AND query LIKE '%pg_sleep%'",
                                 pid)
                        .rows.empty();
        if (!sleeping) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(sleeping);
    terminate(backend);
    sleeper.join();
    EXPECT_EQ(name_of(slept), "DatabaseUnavailable");
    EXPECT_NE(backend_of(db_), -1);  // and the next statement has a connection again
}

TEST_F(PostgresTest, LocksNotHadInTimeAreBusy) {
    exec_or_fail(db_, "CREATE TABLE jobs (id INTEGER PRIMARY KEY, worker INTEGER)");
    exec_or_fail(db_, "INSERT INTO jobs (id) VALUES (1)");
    Db other = open_or_fail(url_);

    // A row another transaction holds, asked for without waiting.
    ASSERT_TRUE(db_begin(other));
    exec_or_fail(other, "SELECT id FROM jobs WHERE id = 1 FOR UPDATE");
    EXPECT_EQ(name_of(db_exec(db_, "SELECT id FROM jobs WHERE id = 1 FOR UPDATE NOWAIT")),
              "DatabaseBusy");
    ASSERT_TRUE(db_rollback(other));

    // A row changed by another since this transaction's snapshot: it must start again.
    exec_or_fail(db_, "BEGIN ISOLATION LEVEL REPEATABLE READ");
    exec_or_fail(db_, "SELECT worker FROM jobs WHERE id = 1");
    exec_or_fail(other, "UPDATE jobs SET worker = 2 WHERE id = 1");
    EXPECT_EQ(name_of(db_exec(db_, "UPDATE jobs SET worker = 1 WHERE id = 1")), "DatabaseBusy");
    ASSERT_TRUE(db_rollback(db_));

    const DbRows rows = exec_or_fail(db_, "SELECT worker FROM jobs WHERE id = 1");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(db_integer(rows.rows[0], 0), 2);
}

// PostgreSQL's text holds UTF-8 without zero bytes; anything else is the caller's fault,
// refused whole (never stored cut short), and the connection stays usable.
TEST_F(PostgresTest, TextItCannotHoldIsRefused) {
    exec_or_fail(db_, "CREATE TABLE notes (body TEXT)");
    const std::array<std::string_view, 3> bodies = {"a\0b"sv, "\xff\xfe"sv, "\xc3"sv};
    for (std::string_view body : bodies) {
        const std::array<DbValue, 1> row = {body};
        EXPECT_EQ(name_of(db_exec(db_, "INSERT INTO notes (body) VALUES ($1)", row)),
                  "DatabaseFault");
    }
    EXPECT_EQ(count_of(db_, "notes"), 0);
}

// The text travels as UTF-8 whatever the URL asks for, so it is stored and read back as
// the same bytes.
TEST_F(PostgresTest, TextTravelsAsUtf8WhateverTheUrlSays) {
    exec_or_fail(db_, "CREATE TABLE notes (body TEXT)");
    Db latin = open_or_fail(url_ + "?client_encoding=LATIN1");
    ASSERT_TRUE(latin.connection);
    constexpr std::string_view body = "h\xc3\xa9llo \xc3\xbc";
    const std::array<DbValue, 1> row = {body};
    exec_or_fail(latin, "INSERT INTO notes (body) VALUES ($1)", row);
    for (Db* db : {&latin, &db_}) {
        const DbRows rows = exec_or_fail(*db, "SELECT body, octet_length(body) FROM notes");
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0].fields[0], std::string(body));
        EXPECT_EQ(db_integer(rows.rows[0], 1), int64_t(body.size()));
    }
}

TEST(PostgresOpen, UnreachableOrRefusedIsUnavailable) {
    const std::string nobody = unreachable_postgres_url();
    const std::array<std::string, 3> urls = {nobody, "postgresql://[",
                                             "postgresql://127.0.0.1:port/tovekin"};
    for (const std::string& url : urls) {
        testing::internal::CaptureStderr();
        Result<Db> db = db_open(url);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(db.has_value()) << url;
        EXPECT_EQ(db.error(), Error::DatabaseUnavailable) << url;
        // One line for the operator.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(PostgresTest, PasswordIsNeverPrinted) {
    const std::string url =
        postgres_url_for(admin_url_, "tovekin:sw0rdfish-secret", "no_such_database");
    testing::internal::CaptureStderr();
    Result<Db> db = db_open(url);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(db.has_value());
    EXPECT_EQ(db.error(), Error::DatabaseUnavailable);
    EXPECT_NE(said.find("no_such_database"), std::string::npos) << said;
    EXPECT_EQ(said.find("sw0rdfish"), std::string::npos) << said;
}

// A server stopped and started again, on a cluster of this test's own: statements fail
// as unavailable while it is down, a transaction open across the restart is lost whole,
// and the connection is opened again once it is back.
TEST(PostgresRestart, ServiceCarriesOnAfterARestart) {
    if (!test_postgres_admin_url()) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
    PrivateCluster cluster;
    ASSERT_TRUE(start_private_cluster(cluster)) << "cannot start a private cluster";
    Result<std::string> url = create_test_database(cluster.admin_url);
    ASSERT_TRUE(url.has_value());
    Db db = open_or_fail(*url);
    exec_or_fail(db, "CREATE TABLE names (name TEXT PRIMARY KEY)");
    exec_or_fail(db, "INSERT INTO names (name) VALUES ('kept')");

    ASSERT_TRUE(stop_private_cluster(cluster));
    EXPECT_EQ(name_of(db_exec(db, "SELECT name FROM names")), "DatabaseUnavailable");
    ASSERT_TRUE(restart_private_cluster(cluster));
    EXPECT_EQ(count_of(db, "names"), 1);

    ASSERT_TRUE(db_begin(db));
    exec_or_fail(db, "INSERT INTO names (name) VALUES ('lost')");
    ASSERT_TRUE(restart_private_cluster(cluster));
    EXPECT_EQ(name_of(db_exec(db, "INSERT INTO names (name) VALUES ('half')")),
              "DatabaseUnavailable");
    ASSERT_TRUE(db_rollback(db));
    const DbRows rows = exec_or_fail(db, "SELECT name FROM names");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].fields[0], "kept");
}

}  // namespace
