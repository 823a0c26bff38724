#pragma once
// A write of several statements as one transaction on a borrowed connection.

#include "db/listing_generation.h"
#include "service/api_error.h"
#include "service/db_pool.h"

// Runs `write` in a transaction that takes the write lock at once, rolling back on failure.
// Every write of the API goes through here, and any may change what a listing shows (a
// count, an order, a level listed or gone): each adds to the listings' generation.
template <typename Write>
auto in_transaction(DbLease& db, Write&& write) -> decltype(write()) {
    if (Result<void> begun = db_begin(*db.db, DbBegin::Immediate); !begun) {
        if (begun.error() == Error::DatabaseUnavailable) db.broken = true;
        return refuse(begun.error());
    }
    auto result = write();
    if (result) {
        if (Result<void> noted = note_listing_change(*db.db); !noted) {
            if (noted.error() == Error::DatabaseUnavailable) db.broken = true;
            db_rollback(*db.db);
            return refuse(noted.error());
        }
    }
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
