// The database layer and the schema on a real database (a SQLite file, or PostgreSQL when
// TOVEKIN_TEST_POSTGRES is set).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "db/schema.h"
#include "server_process.h"

namespace {

// SetUp gives each test a database URL of its own, and every call to open makes another connection
// to that same database.
class Database : public testing::Test {
  protected:
    void SetUp() override { url = fresh_database_url(dir.path); }
    Db open() {
        Result<Db> db = db_open(url);
        // The message is evaluated only when the expectation fails, so error() is not called on a
        // result that holds a connection.
        EXPECT_TRUE(db) << error_name(db.error());
        return db ? std::move(*db) : Db{};
    }
    TempDir dir;
    std::string url;
};

TEST_F(Database, ValuesAreBoundNeverSpliced) {
    Db db = open();
    ASSERT_TRUE(db_exec(db, "CREATE TABLE t (id BIGINT PRIMARY KEY, name TEXT, n BIGINT)"));
    // Spliced into the INSERT, this text would close the string and the VALUES list and then drop
    // the table; bound, it must come back unchanged.
    const std::string hostile = "x'); DROP TABLE t; --";
    const std::string with_nul("a\0b", 3);
    const std::array<DbValue, 3> first = {int64_t(1), std::string_view(hostile), nullptr};
    ASSERT_TRUE(db_exec(db, "INSERT INTO t (id, name, n) VALUES ($1, $2, $3)", first));
    // Parameters used out of order and twice.
    const std::array<DbValue, 2> second = {std::string_view("two"), int64_t(2)};
    // $2 fills both n and id, so this row is id 2, name two, n 2.
    ASSERT_TRUE(db_exec(db, "INSERT INTO t (n, id, name) VALUES ($2, $2, $1)", second));
    Result<DbRows> rows = db_exec(db, "SELECT id, name, n FROM t ORDER BY id");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows.size(), 2u);
    EXPECT_EQ(rows->rows[0].fields[1], hostile);
    // SQL NULL comes back as a field without a value, not as empty text.
    EXPECT_FALSE(rows->rows[0].fields[2]);
    EXPECT_EQ(db_integer(rows->rows[1], 2), 2);
    EXPECT_EQ(rows->rows[1].fields[1], "two");

    // The first row already holds id 1, so the primary key refuses this one. That has an error of
    // its own, distinct from the DatabaseFault that bad SQL gives below.
    const std::array<DbValue, 2> again = {int64_t(1), std::string_view("dup")};
    Result<DbRows> duplicate = db_exec(db, "INSERT INTO t (id, name) VALUES ($1, $2)", again);
    ASSERT_FALSE(duplicate);
    EXPECT_EQ(duplicate.error(), Error::DatabaseConflict);
    Result<DbRows> changed = db_exec(db, "UPDATE t SET n = 5 WHERE id > 0");
    ASSERT_TRUE(changed);
    // The refused insert left no row, so the update matches just the two earlier ones.
    EXPECT_EQ(changed->changed, 2);
    Result<DbRows> broken = db_exec(db, "SELEKT 1");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), Error::DatabaseFault);
}

TEST_F(Database, ARolledBackTransactionLeavesNothing) {
    Db db = open();
    ASSERT_TRUE(db_exec(db, "CREATE TABLE t (id BIGINT)"));
    ASSERT_TRUE(db_begin(db, DbBegin::Immediate));
    ASSERT_TRUE(db_exec(db, "INSERT INTO t (id) VALUES (1)"));
    ASSERT_TRUE(db_rollback(db));
    Result<DbRows> rows = db_exec(db, "SELECT COUNT(*) FROM t");
    ASSERT_TRUE(rows);
    // COUNT(*) returns one row even for an empty table, so rows[0] exists and holds 0.
    EXPECT_EQ(db_integer(rows->rows[0], 0), 0);
}

// Six threads race to migrate one empty database. Every one must report success, yet the version
// table must end with a single row.
TEST_F(Database, ServersStartingTogetherMigrateOnce) {
    constexpr int SERVERS = 6;
    std::atomic<int> migrated = 0;
    std::vector<std::thread> starting;
    for (int i = 0; i < SERVERS; ++i) {
        starting.emplace_back([&] {
            // Each thread opens its own connection, as separate server processes would.
            Result<Db> db = db_open(url);
            if (db && migrate_schema(*db)) ++migrated;
        });
    }
    for (std::thread& thread : starting)
        thread.join();
    EXPECT_EQ(migrated, SERVERS);
    Db db = open();
    Result<DbRows> version = db_exec(db, "SELECT version FROM schema_version");
    ASSERT_TRUE(version);
    ASSERT_EQ(version->rows.size(), 1u);
    EXPECT_EQ(db_integer(version->rows[0], 0), SCHEMA_VERSION);
    EXPECT_TRUE(migrate_schema(db));  // and again: nothing to do
}

TEST_F(Database, ANewerSchemaIsNotTouched) {
    Db db = open();
    ASSERT_TRUE(migrate_schema(db));
    // Makes the schema look like the work of a later program; migrate_schema must then return an
    // error, not success.
    ASSERT_TRUE(db_exec(db, "UPDATE schema_version SET version = 99"));
    Result<void> migrated = migrate_schema(db);
    ASSERT_FALSE(migrated);
    EXPECT_EQ(migrated.error(), Error::DatabaseFault);
}

TEST(DatabaseUrls, UnreachableAndUnknownDatabases) {
    // SQLite can create a missing file but not a missing folder, so this open fails.
    EXPECT_EQ(db_open("sqlite:/nonexistent-folder/for/sure/x.db").error(),
              Error::DatabaseUnavailable);
    // An unknown scheme is reported as a wrong argument, not as a database that cannot be reached.
    EXPECT_EQ(db_open("mysql://localhost/x").error(), Error::InvalidCmdLine);
}

}  // namespace
