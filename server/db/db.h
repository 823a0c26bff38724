#pragma once
// One connection to the service's database, SQLite (the embedded default) or PostgreSQL
// (shared by many servers and workers), behind one small interface, so every statement
// of the service is written once. Statements name their parameters $1, $2, ... and the
// values are always bound, never spliced into the text. Values come back as text (or
// absent for NULL), as both databases give them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/error.h"

enum class DbKind : uint8_t { Sqlite, Postgres };

// A bound value: NULL, an integer, or text (bytes, not necessarily UTF-8).
using DbValue = std::variant<std::nullptr_t, int64_t, std::string_view>;

struct DbRow {
    std::vector<std::optional<std::string>> fields;
};

struct DbRows {
    std::vector<DbRow> rows;
    int64_t changed = 0;  // rows inserted, updated or deleted
};

struct DbConnection;  // the backend's own, behind the two files that implement it
struct DbConnectionDeleter {
    void operator()(DbConnection* connection) const;
};

struct Db {
    DbKind kind = DbKind::Sqlite;
    std::unique_ptr<DbConnection, DbConnectionDeleter> connection;
};

// "sqlite:PATH" (the file, created when missing, in WAL mode) or "postgresql://...".
// Fails with DatabaseUnavailable when the database cannot be reached or opened.
Result<Db> db_open(std::string_view url);

// Runs one statement with its parameters. Fails with DatabaseUnavailable when the
// connection is lost (the caller answers 503 and may reconnect), DatabaseConflict when a
// unique or other constraint refuses the change, DatabaseBusy when a lock could not be had
// in time, and DatabaseFault for anything else (a fault of the service's own SQL).
Result<DbRows> db_exec(Db& db, std::string_view sql, std::span<const DbValue> params = {});

// Transactions. An immediate one takes the write lock at once on SQLite (so two writers
// never deadlock on an upgrade); on PostgreSQL both are BEGIN.
enum class DbBegin : uint8_t { Deferred, Immediate };
Result<void> db_begin(Db& db, DbBegin mode = DbBegin::Deferred);
Result<void> db_commit(Db& db);
Result<void> db_rollback(Db& db);  // never fails the caller's own error: ignores its own

// Field `index` of a row as an integer, or nullopt when NULL or not a number.
std::optional<int64_t> db_integer(const DbRow& row, size_t index);
