#pragma once
// The stored levels as records, and the reads every endpoint shares.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_records.h"
#include "service/api_error.h"
#include "service/db_pool.h"

struct LevelRow {
    int64_t id = 0;
    int64_t author = 0;
    std::string author_name;
    std::optional<int64_t> current_version;  // the listed one, once proven
    int64_t latest_version = 0;
    int64_t difficulty = 0;
    bool hidden = false;
    int64_t created = 0;
    int64_t updated = 0;
    int64_t plays = 0;
    int64_t clears = 0;
    int64_t likes = 0;
    int64_t dislikes = 0;
};

struct VersionRow {
    int64_t version = 0;
    std::string title;
    std::string canonical;
    int64_t rows = 0;
    int64_t cols = 0;
    std::string character;
    UploadStatus status = UploadStatus::queued;
    std::string reason;
    std::optional<std::string> replay;
    std::optional<std::string> route_png_base64;
    std::string lint_json;
    ProofFiguresRecord figures;
    int64_t difficulty = 0;
};

struct Author {
    int64_t id = 0;
    std::string name;
};

// How many columns a comma-separated list of them names.
constexpr size_t column_count(std::string_view columns) {
    return size_t(std::count(columns.begin(), columns.end(), ',')) + 1;
}

// The columns level_row reads, in its order, of `levels l` joined with `authors a`; and
// those version_summary_row reads of `level_versions v` (what a listing shows).
constexpr char LEVEL_COLUMNS[] =
    "l.id, l.author, a.name, l.current_version, l.latest_version, l.difficulty, l.hidden,"
    " l.created, l.updated, l.plays, l.clears, l.likes, l.dislikes";
constexpr size_t LEVEL_COLUMN_COUNT = column_count(LEVEL_COLUMNS);
constexpr char VERSION_SUMMARY_COLUMNS[] =
    "v.version, v.title, v.rows_count, v.cols_count, v.player_character, v.status, v.difficulty";
constexpr size_t VERSION_SUMMARY_COLUMN_COUNT = column_count(VERSION_SUMMARY_COLUMNS);
LevelRow level_row(const DbRow& row, size_t first);
VersionRow version_summary_row(const DbRow& row, size_t first);

// The author whose token the request carries: Unauthorized when none or unknown.
ApiResult<Author> authenticate(DbLease& db, const HttpRequest& request);
// The same, or nullopt when the request carries no token.
ApiResult<std::optional<Author>> optional_author(DbLease& db, const HttpRequest& request);

// NotFound when there is no such level.
ApiResult<LevelRow> load_level(DbLease& db, int64_t id);
ApiResult<VersionRow> load_version(DbLease& db, int64_t level, int64_t version);

// The version a viewer sees: the listed one, or for the level's author (who also sees
// hidden levels) the newest one while none is listed. NotFound for anyone else.
ApiResult<VersionRow> visible_version(DbLease& db, const LevelRow& level,
                                      const std::optional<Author>& viewer);
// The listed version for players (plays, clears, votes, reports): NotFound when the level
// is hidden or has none.
ApiResult<VersionRow> listed_version(DbLease& db, const LevelRow& level);

LevelSummary summary_of(const LevelRow& level, const VersionRow& version);

std::string iso_time(int64_t unix_seconds);
