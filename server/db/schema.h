#pragma once
// The service's tables, created or upgraded by whichever server or worker starts first.

#include "db/db.h"

// The schema's version this program writes and reads.
constexpr int64_t SCHEMA_VERSION = 2;

// Brings the database to SCHEMA_VERSION in one transaction that holds the database's write
// lock (SQLite) or an advisory lock (PostgreSQL), so servers starting together upgrade it
// once. Fails with DatabaseFault when the database is newer than this program.
Result<void> migrate_schema(Db& db);
