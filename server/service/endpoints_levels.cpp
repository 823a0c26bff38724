// Sending, updating and deleting levels: the author's side.
#include <algorithm>
#include <array>

#include "game/replay_script.h"
#include "level/read_level.h"
#include "level/text_position.h"
#include "level/write_level.h"
#include "proving/replay_play.h"
#include "queue/job_queue.h"
#include "service/endpoints.h"
#include "service/json_body.h"
#include "service/level_rows.h"
#include "service/rate_limits.h"
#include "service/secrets.h"
#include "service/text_rules.h"
#include "service/transaction.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// A level as sent, read and written again.
struct Upload {
    std::string title;
    // The parsed level written out again. The hash is taken from this text and not from the bytes
    // sent, so uploads that the reader and writer bring to the same text count as the same level.
    std::string canonical;
    std::string hash;
    int64_t rows = 0;
    int64_t cols = 0;
    std::string character;
    // Empty when the sender gave no replay; insert_version then stores NULL.
    std::optional<std::string> replay;
};

// Works on the request alone and writes nothing. The values in `body` stand in the order of
// FIELDS, and the indexes 0, 1 and 2 below rely on that, so a new field belongs at the end.
ApiResult<Upload> read_upload(const HttpRequest& request) {
    static constexpr BodyField FIELDS[] = {{"title", FieldType::String, true},
                                           {"level", FieldType::String, true},
                                           {"replay", FieldType::StringOrNull, false}};
    ApiResult<std::vector<BodyValue>> body = read_json_body(request.body, FIELDS);
    if (!body) return std::unexpected(body.error());
    Upload upload;
    upload.title = std::move(*(*body)[0].text);
    const std::string& text = *(*body)[1].text;
    // Checked before read_level, so the parser is not handed a text above the limit.
    if (text.size() > LEVEL_MAX_BYTES) return refuse(Error::PayloadTooLarge);
    if (!is_printable_text(upload.title, TITLE_MAX_CODE_POINTS)) return refuse(Error::InvalidTitle);
    // read_level leaves here the place where it stopped. It is needed only on failure, when
    // text_position turns it into the line and column the client is shown.
    size_t offset = 0;
    Result<ParsedLevel> level = read_level(text, &offset);
    if (!level) {
        const TextPosition at = text_position(text, offset);
        ApiError error = api_error(level.error());
        error.line = int64_t(at.line);
        error.column = int64_t(at.column);
        return std::unexpected(error);
    }
    // The replay is optional, so its text may be empty. Here only its syntax and length are
    // checked; whether it wins the level is not decided in this function.
    if (std::optional<std::string>& replay = (*body)[2].text) {
        auto script = parse_replay_script(*replay);
        if (!script) {
            ApiError error = api_error(Error::InvalidReplay);
            error.line = int64_t(script.error().line);
            return std::unexpected(error);
        }
        // The limit holds for the whole replay and not for a single run: runs of 100 and 250
        // frames count as 350.
        int64_t frames = 0;
        for (const ScriptRun& run : *script)
            frames += run.frames;
        if (frames > MAX_REPLAY_FRAMES) return refuse(Error::InvalidReplay);
        upload.replay = std::move(*replay);
    }
    upload.canonical = level_document(*level);
    upload.hash = sha256_hex(upload.canonical);
    upload.rows = int64_t(level->tiles.size());
    // The width is that of the longest row, so rows of 10, 14 and 12 tiles would give 14. A level
    // without rows gives 0.
    for (const TileRow& row : level->tiles)
        upload.cols = std::max(upload.cols, int64_t(row.size()));
    upload.character = player_keyword(level->player_type);
    return upload;
}

// Reads the first column of the first row. No row, or a value that is not an integer, counts as 0,
// but a failed statement is refused, so a database error cannot pass for an unused quota.
ApiResult<int64_t> count_of(DbLease& db, std::string_view sql, std::span<const DbValue> params) {
    Result<DbRows> found = lease_exec(db, sql, params);
    if (!found) return refuse(found.error());
    return found->rows.empty() ? 0 : db_integer(found->rows[0], 0).value_or(0);
}

// The author's limits and the one-level-per-document rule, checked inside the write
// transaction. `updating` is the level being updated, which may keep its own bytes.
ApiResult<void> check_upload_allowed(DbLease& db, int64_t author, const Upload& upload,
                                     int64_t updating, int64_t now, int64_t uploads_per_day) {
    // A window that slides with the clock, not a calendar day: with `now` at 1000000, versions
    // created after 913600 count.
    const std::array<DbValue, 2> since = {author, now - SECONDS_PER_DAY};
    ApiResult<int64_t> today =
        count_of(db,
                 "SELECT COUNT(*) FROM level_versions v JOIN levels l ON l.id = v.level"
                 " WHERE l.author = $1 AND v.created > $2",
                 since);
    if (!today) return std::unexpected(today.error());
    // The new version is not inserted yet, hence >= and not >. With a limit of 10, an author with
    // 9 versions in the window may send one more, and is refused at 10.
    if (*today >= uploads_per_day) {
        ApiError error = api_error(Error::QuotaExceeded);
        error.retry_after_seconds = 3600;
        return std::unexpected(error);
    }
    const std::array<DbValue, 1> by = {author};
    // Jobs being worked on count as well as waiting ones, since only 'done' is left out. Jobs
    // marked as reproofs are not held against the author.
    ApiResult<int64_t> queued = count_of(
        db, "SELECT COUNT(*) FROM jobs WHERE author = $1 AND state <> 'done' AND reprove = 0", by);
    if (!queued) return std::unexpected(queued.error());
    if (*queued >= QUEUED_PROOFS_PER_AUTHOR) {
        ApiError error = api_error(Error::QuotaExceeded);
        error.retry_after_seconds = 60;
        return std::unexpected(error);
    }
    // Published, or on its way to be: another level's listed version or newest version.
    const std::array<DbValue, 2> same = {std::string_view(upload.hash), updating};
    // Only the listed and the newest version of another level block a document. If that level
    // lists version 1 and its newest is 3, the bytes of version 2 are free again, and so are those
    // of a version whose status is none of the three named.
    Result<DbRows> found =
        lease_exec(db,
                   "SELECT l.id FROM levels l JOIN level_versions v ON v.level = l.id"
                   " WHERE v.canonical_hash = $1 AND l.id <> $2 AND v.status IN ('queued', "
                   "'proving', 'proven')"
                   " AND (v.version = l.current_version OR v.version = l.latest_version)"
                   " ORDER BY l.id LIMIT 1",
                   same);
    if (!found) return refuse(found.error());
    if (!found->rows.empty()) {
        ApiError error = api_error(Error::DuplicateLevel);
        // The lowest matching id goes back with the refusal, so the client can point to the level
        // that already has these bytes.
        error.id = db_integer(found->rows[0], 0);
        return std::unexpected(error);
    }
    return {};
}

ApiResult<void> insert_version(DbLease& db, int64_t level, int64_t version, int64_t author,
                               const Upload& upload, int64_t now) {
    // The view points into `upload`, which must outlive the statement.
    const DbValue replay = upload.replay ? DbValue(std::string_view(*upload.replay)) : nullptr;
    const std::array<DbValue, 11> params = {level,
                                            version,
                                            std::string_view(upload.title),
                                            std::string_view(upload.canonical),
                                            std::string_view(upload.hash),
                                            upload.rows,
                                            upload.cols,
                                            std::string_view(upload.character),
                                            replay,
                                            now,
                                            author};
    Result<DbRows> added =
        lease_exec(db,
                   "INSERT INTO level_versions (level, version, title, canonical, canonical_hash,"
                   " rows_count, cols_count, player_character, status, authors_replay, created)"
                   " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 'queued', $9, $10)",
                   params);
    if (!added) return refuse(added.error());
    // Queued on the same connection as the version row, so that both belong to the caller's
    // transaction and a worker does not find one without the other.
    if (Result<void> queued = enqueue_proof(*db.db, level, version, author, false, now); !queued)
        return refuse(queued.error());
    return {};
}

// The status is 202 because the level is only queued at this point; its proof is still to come.
HttpResponse accepted(int64_t id) {
    return json_response(202, "{\"id\":" + std::to_string(id) + ",\"status\":\"queued\"}");
}

// Keeps two refusals apart: load_level's own error when the level cannot be loaded, and Forbidden
// when it belongs to another author.
ApiResult<LevelRow> own_level(DbLease& db, const Author& author, int64_t id) {
    ApiResult<LevelRow> level = load_level(db, id);
    if (!level) return level;
    if (level->author != author.id) return refuse(Error::Forbidden);
    return level;
}

// Who sends which level: the token's author and the body, read before any write.
struct Sent {
    Author author;
    Upload upload;
};

// The token is checked before the body is parsed, so a sender who fails authentication gets that
// error whatever the body holds.
ApiResult<Sent> read_sent(DbLease& db, const HttpRequest& request) {
    ApiResult<Author> author = authenticate(db, request);
    if (!author) return std::unexpected(author.error());
    ApiResult<Upload> upload = read_upload(request);
    if (!upload) return std::unexpected(upload.error());
    return Sent{std::move(*author), std::move(*upload)};
}

// Runs `write(author, upload, now)` in one transaction, once the sender and the level are read.
template <typename Write>
EndpointResult write_sent(ServiceContext& context, DbLease& db, const HttpRequest& request,
                          Write&& write) {
    // Parsing the level and the replay happens before the transaction opens, so a large upload
    // does not lengthen the time that locks are held.
    ApiResult<Sent> sent = read_sent(db, request);
    if (!sent) return std::unexpected(sent.error());
    // Read once, so the quota window and the created and updated times of one write agree.
    const int64_t now = context.unix_seconds();
    return in_transaction(
        db, [&]() -> EndpointResult { return write(sent->author, sent->upload, now); });
}

}  // namespace

EndpointResult upload_level(ServiceContext& context, DbLease& db, const HttpRequest& request) {
    return write_sent(
        context, db, request,
        [&](const Author& author, const Upload& upload, int64_t now) -> EndpointResult {
            // 0 stands for "no level is being updated", so the duplicate check has no level of the
            // sender's own to leave out.
            if (ApiResult<void> allowed = check_upload_allowed(db, author.id, upload, 0, now,
                                                               context.config.uploads_per_day);
                !allowed)
                return std::unexpected(allowed.error());
            // A new level starts with the same created and updated time.
            const std::array<DbValue, 3> params = {author.id, now, now};
            Result<DbRows> made =
                lease_exec(db,
                           "INSERT INTO levels (author, latest_version, created, updated)"
                           " VALUES ($1, 1, $2, $3) RETURNING id",
                           params);
            if (!made) return refuse(made.error());
            // The level row has to come first, as the version and its job are stored under the id
            // it returns.
            const int64_t id = db_integer(made->rows.at(0), 0).value_or(0);
            if (ApiResult<void> added = insert_version(db, id, 1, author.id, upload, now); !added)
                return std::unexpected(added.error());
            return accepted(id);
        });
}

EndpointResult update_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id) {
    return write_sent(
        context, db, request,
        [&](const Author& author, const Upload& upload, int64_t now) -> EndpointResult {
            // Ownership is settled before the first change, and inside the transaction, so the row
            // that was checked and the row that is updated are read in the same unit of work.
            ApiResult<LevelRow> level = own_level(db, author, id);
            if (!level) return std::unexpected(level.error());
            if (ApiResult<void> allowed = check_upload_allowed(db, author.id, upload, id, now,
                                                               context.config.uploads_per_day);
                !allowed)
                return std::unexpected(allowed.error());
            // Proofs of versions this one replaces are not needed any more.
            const std::array<DbValue, 1> of = {id};
            // This must come before insert_version, which queues the new proof: the other way
            // round, the new job would be deleted too. Jobs in another state, such as one a worker
            // has already taken, are left alone.
            if (Result<DbRows> dropped =
                    lease_exec(db, "DELETE FROM jobs WHERE level = $1 AND state = 'queued'", of);
                !dropped)
                return refuse(dropped.error());
            // Versions count up by one, so a level at version 3 gets version 4. The UPDATE below
            // does not touch current_version, so the version listed so far is not replaced by one
            // that is still unproven.
            const int64_t version = level->latest_version + 1;
            const std::array<DbValue, 3> params = {version, now, id};
            if (Result<DbRows> moved = lease_exec(
                    db, "UPDATE levels SET latest_version = $1, updated = $2 WHERE id = $3",
                    params);
                !moved)
                return refuse(moved.error());
            if (ApiResult<void> added = insert_version(db, id, version, author.id, upload, now);
                !added)
                return std::unexpected(added.error());
            return accepted(id);
        });
}

EndpointResult delete_level(ServiceContext&, DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<Author> author = authenticate(db, request);
    if (!author) return std::unexpected(author.error());
    return in_transaction(db, [&]() -> EndpointResult {
        ApiResult<LevelRow> level = own_level(db, *author, id);
        if (!level) return std::unexpected(level.error());
        const std::array<DbValue, 1> of = {id};
        // The number of changed rows is not looked at, since own_level has just found the level in
        // this transaction.
        if (Result<DbRows> gone = lease_exec(db, "DELETE FROM levels WHERE id = $1", of); !gone)
            return refuse(gone.error());
        return no_content();
    });
}
