/*
 * Lends database connections to callers and takes them back when the lease ends. Borrowing reuses
 * the connection returned last or opens a new one, and the lease's destructor returns it unless
 * lease_exec found the database unavailable.
 */
#include "service/db_pool.h"

DbLease::DbLease(DbLease&& other) noexcept
    : pool(other.pool), db(std::move(other.db)), broken(other.broken) {
    other.pool = nullptr;
    other.db.reset();
}

DbLease::~DbLease() {
    if (pool == nullptr || !db || broken) return;
    std::lock_guard lock(pool->mutex);
    pool->idle.push_back(std::move(*db));
}

Result<DbLease> borrow_db(DbPool& pool) {
    DbLease lease;
    lease.pool = &pool;
    {
        std::lock_guard lock(pool.mutex);
        if (!pool.idle.empty()) {
            lease.db = std::move(pool.idle.back());
            pool.idle.pop_back();
            return lease;
        }
    }
    // The lock is released by now, so a slow connect does not hold up other borrowers.
    Result<Db> opened = db_open(pool.url);
    if (!opened) return std::unexpected(opened.error());
    lease.db = std::move(*opened);
    return lease;
}

Result<DbRows> lease_exec(DbLease& lease, std::string_view sql, std::span<const DbValue> params) {
    Result<DbRows> rows = db_exec(*lease.db, sql, params);
    if (!rows && rows.error() == Error::DatabaseUnavailable) lease.broken = true;
    return rows;
}
