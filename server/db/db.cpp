/*
 * Routes each database call to one of two backends. Opening picks the backend from the URL's
 * prefix and records it in the Db, and each later statement goes by that record. Begin, commit and
 * rollback are plain SQL sent down the same path, so they meet the same checks and errors as other
 * statements.
 */
#include "db/db.h"

#include <charconv>

#include "db/db_backend.h"

void DbConnectionDeleter::operator()(DbConnection* connection) const {
    if (connection == nullptr) return;
    if (connection->sqlite != nullptr) sqlite_close(connection->sqlite);
#ifdef TOVEKIN_WITH_POSTGRES
    if (connection->postgres != nullptr) postgres_close(connection->postgres);
#endif
    delete connection;
}

Result<Db> db_open(std::string_view url) {
    constexpr std::string_view sqlite_prefix = "sqlite:";
    Db db;
    // Owned by db before a backend opens, so the early error returns free it through the deleter.
    db.connection.reset(new DbConnection);
    if (url.starts_with(sqlite_prefix)) {
        // The path is whatever follows the prefix: "sqlite:data.db" opens "data.db".
        Result<SqliteState*> state = sqlite_open(url.substr(sqlite_prefix.size()));
        if (!state) return std::unexpected(state.error());
        db.kind = DbKind::Sqlite;
        db.connection->sqlite = *state;
        return db;
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
#ifdef TOVEKIN_WITH_POSTGRES
        Result<PostgresState*> state = postgres_open(url);
        if (!state) return std::unexpected(state.error());
        db.kind = DbKind::Postgres;
        db.connection->postgres = *state;
        return db;
#else
        return std::unexpected(Error::DatabaseUnavailable);  // built without libpq
#endif
    }
    return std::unexpected(Error::InvalidCmdLine);
}

Result<DbRows> db_exec(Db& db, std::string_view sql, std::span<const DbValue> params) {
    if (!db.connection) return std::unexpected(Error::DatabaseUnavailable);
#ifdef TOVEKIN_WITH_POSTGRES
    if (db.kind == DbKind::Postgres) return postgres_exec(*db.connection->postgres, sql, params);
#endif
    if (db.connection->sqlite == nullptr) return std::unexpected(Error::DatabaseUnavailable);
    return sqlite_exec(*db.connection->sqlite, sql, params);
}

Result<void> db_begin(Db& db, DbBegin mode) {
    // BEGIN IMMEDIATE is SQLite's own syntax, which PostgreSQL would refuse.
    const bool immediate = mode == DbBegin::Immediate && db.kind == DbKind::Sqlite;
    Result<DbRows> done = db_exec(db, immediate ? "BEGIN IMMEDIATE" : "BEGIN");
    if (!done) return std::unexpected(done.error());
    return {};
}

Result<void> db_commit(Db& db) {
    Result<DbRows> done = db_exec(db, "COMMIT");
    // A COMMIT refused as busy leaves SQLite's transaction open, so it is rolled back before the
    // connection is used again. The caller gets the COMMIT's error, not the ROLLBACK's.
    if (!done) {
        (void)db_exec(db, "ROLLBACK");
        return std::unexpected(done.error());
    }
    return {};
}

Result<void> db_rollback(Db& db) {
    (void)db_exec(db, "ROLLBACK");
    return {};
}

std::optional<int64_t> db_integer(const DbRow& row, size_t index) {
    if (index >= row.fields.size() || !row.fields[index]) return std::nullopt;
    const std::string& text = *row.fields[index];
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12a", an empty text or a value
    // beyond int64 gives nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
