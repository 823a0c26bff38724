#pragma once
// Connections shared by the request threads: each request borrows one and gives it back;
// one that lost its database is dropped, so the next request connects again.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "db/db.h"

struct DbPool {
    std::string url;
    std::mutex mutex;
    std::vector<Db> idle;
};

struct DbLease {
    DbPool* pool = nullptr;
    std::optional<Db> db;
    bool broken = false;  // set when the connection failed; it is not given back
    DbLease() = default;
    DbLease(DbLease&& other) noexcept;
    DbLease& operator=(DbLease&&) = delete;
    ~DbLease();
};

Result<DbLease> borrow_db(DbPool& pool);

// Runs one statement on the lease, marking it broken when the database went away.
Result<DbRows> lease_exec(DbLease& lease, std::string_view sql,
                          std::span<const DbValue> params = {});
