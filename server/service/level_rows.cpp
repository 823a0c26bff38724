/*
 * Reads authors, levels and versions from the database into records and decides which version a
 * viewer gets. Queries select the column lists from the header and the row readers take them by
 * position, so a list and its reader must change together. Endpoints load a level first, then pass
 * it to visible_version or listed_version, and summary_of merges the two rows for the answer.
 */
#include "service/level_rows.h"

#include <array>
#include <ctime>

#include "service/secrets.h"

namespace {

constexpr std::string_view BEARER = "Bearer ";

// NULL reads as empty text; an index past the row's fields throws, as at() does.
std::string text_at(const DbRow& row, size_t index) {
    return row.fields.at(index).value_or("");
}
// A value db_integer can't give reads as 0, so callers that must tell NULL from 0 use db_integer
// itself.
int64_t number_at(const DbRow& row, size_t index) {
    return db_integer(row, index).value_or(0);
}

}  // namespace

// Has three outcomes: no header gives an empty optional, a known token its author, and anything
// else an error. A malformed or unknown token is refused and not treated as an anonymous visit.
ApiResult<std::optional<Author>> optional_author(DbLease& db, const HttpRequest& request) {
    const std::optional<std::string_view> header = header_value(request, "Authorization");
    if (!header) return std::optional<Author>();
    if (!header->starts_with(BEARER)) return refuse(Error::Unauthorized);
    // The table is searched by the token's SHA-256, so the token itself is not part of the query.
    const std::string hash = sha256_hex(header->substr(BEARER.size()));
    const std::array<DbValue, 1> params = {std::string_view(hash)};
    Result<DbRows> found =
        lease_exec(db, "SELECT id, name FROM authors WHERE token_hash = $1", params);
    if (!found) return refuse(found.error());
    if (found->rows.empty()) return refuse(Error::Unauthorized);
    return std::optional<Author>(Author{number_at(found->rows[0], 0), text_at(found->rows[0], 1)});
}

// Turns only the missing header into Unauthorized; errors from optional_author, database ones
// included, pass through unchanged.
ApiResult<Author> authenticate(DbLease& db, const HttpRequest& request) {
    ApiResult<std::optional<Author>> author = optional_author(db, request);
    if (!author) return std::unexpected(author.error());
    if (!*author) return refuse(Error::Unauthorized);
    return **author;
}

// Reads the columns of LEVEL_COLUMNS starting at first. Each at++ stands in its own statement, so
// the order of these lines is the order of the columns, and swapping two would swap their values.
LevelRow level_row(const DbRow& row, size_t first) {
    size_t at = first;
    LevelRow level;
    level.id = number_at(row, at++);
    level.author = number_at(row, at++);
    level.author_name = text_at(row, at++);
    // Stays optional because NULL means that no version is listed, which the visibility checks
    // rely on.
    level.current_version = db_integer(row, at++);
    level.latest_version = number_at(row, at++);
    level.difficulty = number_at(row, at++);
    level.hidden = number_at(row, at++) != 0;
    level.created = number_at(row, at++);
    level.updated = number_at(row, at++);
    level.plays = number_at(row, at++);
    level.clears = number_at(row, at++);
    level.likes = number_at(row, at++);
    level.dislikes = number_at(row, at++);
    return level;
}

// Reads the columns of VERSION_SUMMARY_COLUMNS from first on: 13 in a listing row, after the
// level's columns, and 0 in load_version.
VersionRow version_summary_row(const DbRow& row, size_t first) {
    size_t at = first;
    VersionRow v;
    v.version = number_at(row, at++);
    v.title = text_at(row, at++);
    v.rows = number_at(row, at++);
    v.cols = number_at(row, at++);
    v.character = text_at(row, at++);
    // A status name that isn't recognised reads as queued.
    v.status = upload_status_from_name(text_at(row, at++)).value_or(UploadStatus::queued);
    v.difficulty = number_at(row, at++);
    return v;
}

ApiResult<LevelRow> load_level(DbLease& db, int64_t id) {
    const std::array<DbValue, 1> params = {id};
    Result<DbRows> found = lease_exec(db,
                                      std::string("SELECT ") + LEVEL_COLUMNS +
                                          " FROM levels l JOIN authors a ON a.id = l.author"
                                          " WHERE l.id = $1",
                                      params);
    if (!found) return refuse(found.error());
    if (found->rows.empty()) return refuse(Error::NotFound);
    return level_row(found->rows[0], 0);
}

ApiResult<VersionRow> load_version(DbLease& db, int64_t level, int64_t version) {
    const std::array<DbValue, 2> params = {level, version};
    Result<DbRows> found =
        lease_exec(db,
                   std::string("SELECT ") + VERSION_SUMMARY_COLUMNS +
                       ", v.canonical, v.reason, v.replay, v.route_png, v.lint, v.route_frames,"
                       " v.health_lost, v.frames_searched, v.proof_millis"
                       " FROM level_versions v WHERE v.level = $1 AND v.version = $2",
                   params);
    if (!found) return refuse(found.error());
    if (found->rows.empty()) return refuse(Error::NotFound);
    const DbRow& row = found->rows[0];
    VersionRow v = version_summary_row(row, 0);
    // The extra columns follow the seven summary ones, so canonical is at 7 and proof_millis at
    // 15. A new summary column shifts them by itself, but a new extra one must be read here in the
    // order of the SELECT.
    size_t at = VERSION_SUMMARY_COLUMN_COUNT;
    v.canonical = text_at(row, at++);
    v.reason = text_at(row, at++);
    // Replay and route picture keep NULL as nullopt, which the download endpoints answer with
    // NotFound.
    v.replay = row.fields.at(at++);
    v.route_png_base64 = row.fields.at(at++);
    v.lint_json = text_at(row, at++);
    v.figures.route_frames = number_at(row, at++);
    v.figures.health_lost = number_at(row, at++);
    v.figures.frames_searched = number_at(row, at++);
    // Stored in milliseconds: 1500 becomes 1.5 seconds.
    v.figures.seconds = double(number_at(row, at++)) / 1000;
    return v;
}

ApiResult<VersionRow> visible_version(DbLease& db, const LevelRow& level,
                                      const std::optional<Author>& viewer) {
    const bool by_author = viewer && viewer->id == level.author;
    // The author's branch comes before the hidden check, so authors still reach their hidden
    // levels. With versions 1 to 3 and 2 listed, the author gets 2; with none listed, the author
    // gets 3 and everyone else NotFound.
    if (by_author)
        return load_version(db, level.id, level.current_version.value_or(level.latest_version));
    if (level.hidden || !level.current_version) return refuse(Error::NotFound);
    return load_version(db, level.id, *level.current_version);
}

// Makes no exception for the author, unlike visible_version.
ApiResult<VersionRow> listed_version(DbLease& db, const LevelRow& level) {
    if (level.hidden || !level.current_version) return refuse(Error::NotFound);
    return load_version(db, level.id, *level.current_version);
}

LevelSummary summary_of(const LevelRow& level, const VersionRow& version) {
    LevelSummary s;
    s.id = level.id;
    s.title = version.title;
    s.author = level.author_name;
    s.status = version.status;
    s.version = version.version;
    s.created = iso_time(level.created);
    s.updated = iso_time(level.updated);
    s.rows = version.rows;
    s.cols = version.cols;
    s.character = version.character;
    // The level's own difficulty is used once a version is listed; until then the shown version's
    // is.
    s.difficulty = level.current_version ? level.difficulty : version.difficulty;
    s.plays = level.plays;
    s.clears = level.clears;
    s.likes = level.likes;
    s.dislikes = level.dislikes;
    return s;
}

// Formats seconds since 1970 as UTC, so 86399 gives "1970-01-01T23:59:59Z".
std::string iso_time(int64_t unix_seconds) {
    const std::time_t time = std::time_t(unix_seconds);
    std::tm parts{};
    // gmtime_r fills the caller's struct, where gmtime would share one between threads.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}
