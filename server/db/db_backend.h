#pragma once
// What db.cpp dispatches to: each backend's own connection state and its three
// operations. Private to server/db.

#include "db/db.h"

struct SqliteState;
struct PostgresState;

struct DbConnection {
    SqliteState* sqlite = nullptr;
    PostgresState* postgres = nullptr;
};

Result<SqliteState*> sqlite_open(std::string_view path);
Result<DbRows> sqlite_exec(SqliteState& state, std::string_view sql,
                           std::span<const DbValue> params);
void sqlite_close(SqliteState* state);

Result<PostgresState*> postgres_open(std::string_view url);
Result<DbRows> postgres_exec(PostgresState& state, std::string_view sql,
                             std::span<const DbValue> params);
void postgres_close(PostgresState* state);
