#pragma once
// A write of several statements as one transaction on a borrowed connection.

#include "db/listing_generation.h"
#include "service/api_error.h"
#include "service/db_pool.h"

// Runs `write` in a transaction that takes the write lock at once, rolling back on failure.
// Every write of the API goes through here, and any may change what a listing shows (a
// count, an order, a level listed or gone): each adds to the listings' generation. A lost
// database comes back as DatabaseUnavailable, which marks the lease broken where the
// request's answer is made (service.cpp).
template <typename Write>
auto in_transaction(DbLease& db, Write&& write) -> decltype(write()) {
    if (Result<void> begun = db_begin(*db.db, DbBegin::Immediate); !begun)
        return refuse(begun.error());
    auto result = write();
    if (!result) {
        db_rollback(*db.db);
        return result;
    }
    if (Result<void> noted = note_listing_change(*db.db); !noted) {
        db_rollback(*db.db);
        return refuse(noted.error());
    }
    if (Result<void> committed = db_commit(*db.db); !committed) return refuse(committed.error());
    return result;
}
