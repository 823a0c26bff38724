#pragma once
// A write of several statements as one transaction on a borrowed connection.

#include "service/api_error.h"
#include "service/db_pool.h"

// Runs `write` in a transaction that takes the write lock at once, rolling back on failure.
template <typename Write>
auto in_transaction(DbLease& db, Write&& write) -> decltype(write()) {
    if (Result<void> begun = db_begin(*db.db, DbBegin::Immediate); !begun) {
        if (begun.error() == Error::DatabaseUnavailable) db.broken = true;
        return refuse(begun.error());
    }
    auto result = write();
    if (!result) {
        db_rollback(*db.db);
        return result;
    }
    if (Result<void> committed = db_commit(*db.db); !committed) {
        if (committed.error() == Error::DatabaseUnavailable) db.broken = true;
        return refuse(committed.error());
    }
    return result;
}
