#include "db/listing_generation.h"

#include <array>
#include <functional>
#include <thread>

Result<void> note_listing_change(Db& db) {
    // Each thread keeps to a row of its own choosing; which row does not matter to the sum.
    static thread_local const int64_t shard =
        int64_t(std::hash<std::thread::id>()(std::this_thread::get_id()) %
                size_t(LISTING_GENERATION_SHARDS));
    const std::array<DbValue, 1> row = {shard};
    Result<DbRows> added =
        db_exec(db, "UPDATE listing_changes SET n = n + 1 WHERE shard = $1", row);
    if (!added) return std::unexpected(added.error());
    return {};
}

Result<int64_t> listing_generation(Db& db) {
    Result<DbRows> sum = db_exec(db, "SELECT CAST(SUM(n) AS BIGINT) FROM listing_changes");
    if (!sum) return std::unexpected(sum.error());
    if (sum->rows.empty()) return std::unexpected(Error::DatabaseFault);
    return db_integer(sum->rows[0], 0).value_or(0);
}
