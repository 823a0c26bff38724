#pragma once
// The listings' generation: a number that every write able to change what a listing shows
// adds to, inside the write's own transaction. A server may answer a listing from a page
// it made earlier for as long as the generation it reads now is the one it read before
// making the page, so several servers on one database never list what was changed since,
// and reading the generation costs a read of a few rows instead of the listing's query.

#include <cstdint>

#include "db/db.h"

// The rows the generation is the sum of: each writer adds to one of them, so writes on
// PostgreSQL seldom wait on each other's row lock.
constexpr int64_t LISTING_GENERATION_SHARDS = 16;

// Inside the transaction of the write.
Result<void> note_listing_change(Db& db);

Result<int64_t> listing_generation(Db& db);
