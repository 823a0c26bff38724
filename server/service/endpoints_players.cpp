// What players send: plays, verified clears, votes and reports.
#include <array>

#include "api/api_json.h"
#include "game/replay_script.h"
#include "proving/proof.h"
#include "service/endpoints.h"
#include "service/json_body.h"
#include "service/level_rows.h"
#include "service/text_rules.h"
#include "service/transaction.h"

namespace {

constexpr int64_t CLEARS_LISTED = 20;
// Different authors whose reports hide a level until an operator looks at it.
constexpr int64_t REPORTS_TO_HIDE = 3;

// Counts a play or a clear (`counting` ends "RETURNING plays, clears"); once a level has
// been played often enough, its difficulty is its clear rate's.
ApiResult<void> count_and_rate(DbLease& db, int64_t id, std::string_view counting) {
    // The level's id is the only parameter bound, so a `counting` statement may use $1 and nothing
    // more.
    const std::array<DbValue, 1> of = {id};
    // Adding one and reading the totals is a single statement, so two plays arriving together each
    // get a total that includes their own.
    Result<DbRows> counted = lease_exec(db, counting, of);
    if (!counted) return refuse(counted.error());
    // No row came back, so the UPDATE matched no level.
    if (counted->rows.empty()) return refuse(Error::NotFound);
    const DbRow& row = counted->rows[0];
    // The columns are taken by position: plays first, clears second, as the RETURNING clause must
    // list them.
    const int difficulty =
        difficulty_from_clear_rate(db_integer(row, 0).value_or(0), db_integer(row, 1).value_or(0));
    if (difficulty == 0) return {};  // too few plays yet: the proof's stays
    const std::array<DbValue, 2> params = {int64_t(difficulty), id};
    Result<DbRows> done = lease_exec(db, "UPDATE levels SET difficulty = $1 WHERE id = $2", params);
    if (!done) return refuse(done.error());
    return {};
}

// Succeeds only if the level loads and has a listed version, and is the gate in front of
// everything players send or read here. Callers that need the version itself pass `version`; it is
// left unchanged on failure.
ApiResult<LevelRow> listed_level(DbLease& db, int64_t id, VersionRow* version = nullptr) {
    ApiResult<LevelRow> level = load_level(db, id);
    if (!level) return level;
    ApiResult<VersionRow> listed = listed_version(db, *level);
    if (!listed) return std::unexpected(listed.error());
    if (version != nullptr) *version = std::move(*listed);
    return level;
}

// Takes the level's row lock before votes or reports are counted from their own table: on
// PostgreSQL two transactions counting at once would each miss the other's new row, and a
// vote would be lost from the totals or a third report fail to hide the level. Each later
// statement then sees what the one before it committed. (SQLite lets one writer in at once.)
Result<void> hold_level_row(DbLease& db, int64_t id) {
    // Setting the id to itself changes nothing and is there for the lock. An unknown id matches no
    // row and is no error here, so callers must still run listed_level afterwards.
    const std::array<DbValue, 1> of = {id};
    Result<DbRows> held = lease_exec(db, "UPDATE levels SET id = id WHERE id = $1", of);
    if (!held) return std::unexpected(held.error());
    return {};
}

}  // namespace

EndpointResult record_play(ServiceContext&, DbLease& db, const HttpRequest&, int64_t id) {
    return in_transaction(db, [&]() -> EndpointResult {
        // Checked in the same transaction as the count, so a play is added only to a level that is
        // listed.
        if (ApiResult<LevelRow> level = listed_level(db, id); !level)
            return std::unexpected(level.error());
        if (ApiResult<void> counted = count_and_rate(
                db, id,
                "UPDATE levels SET plays = plays + 1 WHERE id = $1 RETURNING plays, clears");
            !counted)
            return std::unexpected(counted.error());
        return no_content();
    });
}

// Works in three steps: check the body, play the replay against the listed version, then store the
// clear and count it. The time recorded is the one the replay gave when played here; the client
// does not send one.
EndpointResult record_clear(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id) {
    static constexpr BodyField FIELDS[] = {{"replay", FieldType::String, true},
                                           {"player", FieldType::StringOrNull, false}};
    ApiResult<std::vector<BodyValue>> body = read_json_body(request.body, FIELDS);
    if (!body) return std::unexpected(body.error());
    const std::string& script = *(*body)[0].text;
    // Empty when the player gave no name; the text check is then skipped and the clear is stored
    // with NULL.
    const std::optional<std::string>& player = (*body)[1].text;
    if (player && !is_printable_text(*player, NAME_MAX_CODE_POINTS))
        return refuse(Error::InvalidName);
    // Parsed here to tell the client which line is wrong. The runs are not used further, as
    // replay_wins takes the text itself.
    auto runs = parse_replay_script(script);
    if (!runs) {
        ApiError error = api_error(Error::InvalidReplay);
        error.line = int64_t(runs.error().line);
        return std::unexpected(error);
    }

    // Holds the version the replay is played on. The clear is stored under this version's number,
    // so an update that arrives during the check does not move the clear to a level text it was
    // not played on.
    VersionRow version;
    ApiResult<LevelRow> level = listed_level(db, id, &version);
    if (!level) return std::unexpected(level.error());
    // Played outside any transaction: the check takes a while and holds no lock.
    Result<std::optional<int64_t>> won = replay_wins(version.canonical, script);
    // There are two layers to unpack. An error means the replay could not be judged, an empty
    // value inside means it was played and did not win, and a number inside is the frames it took.
    if (!won) return refuse(won.error());
    if (!*won) return refuse(Error::ReplayDoesNotWin);
    const int64_t won_in = **won;
    return in_transaction(db, [&]() -> EndpointResult {
        const DbValue name = player ? DbValue(std::string_view(*player)) : nullptr;
        const std::array<DbValue, 5> params = {id, version.version, name, won_in,
                                               context.unix_seconds()};
        Result<DbRows> added =
            lease_exec(db,
                       "INSERT INTO clears (level, version, player, frames, created)"
                       " VALUES ($1, $2, $3, $4, $5)",
                       params);
        // The level was deleted meanwhile: there is nothing left to count the clear for.
        if (!added && added.error() == Error::DatabaseConflict) return refuse(Error::NotFound);
        if (!added) return refuse(added.error());
        // Shares the transaction with the insert above, so the clears total and the stored clears
        // move together.
        if (ApiResult<void> counted = count_and_rate(
                db, id,
                "UPDATE levels SET clears = clears + 1 WHERE id = $1 RETURNING plays, clears");
            !counted)
            return std::unexpected(counted.error());
        return json_response(201, "{\"frames\":" + std::to_string(won_in) + "}");
    });
}

// Lists clears of the listed version only. Those of earlier versions are left out, because their
// frames were reached on a different text of the level.
EndpointResult fastest_clears(ServiceContext&, DbLease& db, const HttpRequest&, int64_t id) {
    VersionRow version;
    if (ApiResult<LevelRow> level = listed_level(db, id, &version); !level)
        return std::unexpected(level.error());
    const std::array<DbValue, 3> params = {id, version.version, CLEARS_LISTED};
    // Equal times are ordered by id, which keeps the list stable: of two clears with 900 frames,
    // id 12 comes before id 15.
    Result<DbRows> found =
        lease_exec(db,
                   "SELECT player, frames, created FROM clears WHERE level = $1 AND version = $2"
                   " ORDER BY frames ASC, id ASC LIMIT $3",
                   params);
    if (!found) return refuse(found.error());
    std::vector<ClearRecord> clears;
    // The player is passed on as the raw field rather than given a default, since a clear may have
    // no name.
    for (const DbRow& row : found->rows)
        clears.push_back({row.fields.at(0), db_integer(row, 1).value_or(0),
                          iso_time(db_integer(row, 2).value_or(0))});
    return json_response(200, clears_json(clears));
}

EndpointResult cast_vote(ServiceContext&, DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<Author> author = authenticate(db, request);
    if (!author) return std::unexpected(author.error());
    static constexpr BodyField FIELDS[] = {{"like", FieldType::Bool, true}};
    ApiResult<std::vector<BodyValue>> body = read_json_body(request.body, FIELDS);
    if (!body) return std::unexpected(body.error());
    // Stored as 1 or 0, the values the two counts below compare with.
    const int64_t liked = *(*body)[0].flag ? 1 : 0;
    return in_transaction(db, [&]() -> EndpointResult {
        // The lock comes before the check and the vote, so that the counting further down is not
        // overtaken by another vote on this level.
        if (Result<void> held = hold_level_row(db, id); !held) return refuse(held.error());
        if (ApiResult<LevelRow> level = listed_level(db, id); !level)
            return std::unexpected(level.error());
        const std::array<DbValue, 3> vote = {author->id, id, liked};
        // An author has one vote per level, and voting again replaces it. A like changed to a
        // dislike turns totals of 5 and 2 into 4 and 3, and sending the same vote twice changes
        // nothing.
        Result<DbRows> cast =
            lease_exec(db,
                       "INSERT INTO votes (author, level, liked) VALUES ($1, $2, $3)"
                       " ON CONFLICT (author, level) DO UPDATE SET liked = excluded.liked",
                       vote);
        if (!cast) return refuse(cast.error());
        // Counted again from the votes, so the totals always match them.
        const std::array<DbValue, 1> of = {id};
        // Runs after the insert in the same transaction, so the counts include the vote just cast.
        // $1 serves as the level in all three places.
        Result<DbRows> counted =
            lease_exec(db,
                       "UPDATE levels SET"
                       " likes = (SELECT COUNT(*) FROM votes WHERE level = $1 AND liked = 1),"
                       " dislikes = (SELECT COUNT(*) FROM votes WHERE level = $1 AND liked = 0)"
                       " WHERE id = $1 RETURNING likes, dislikes",
                       of);
        if (!counted) return refuse(counted.error());
        if (counted->rows.empty()) return refuse(Error::NotFound);
        const DbRow& row = counted->rows[0];
        return json_response(
            200, "{\"likes\":" + std::to_string(db_integer(row, 0).value_or(0)) +
                     ",\"dislikes\":" + std::to_string(db_integer(row, 1).value_or(0)) + "}");
    });
}

// Needs an author's token, because reports are counted by author.
EndpointResult report_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id) {
    ApiResult<Author> author = authenticate(db, request);
    if (!author) return std::unexpected(author.error());
    static constexpr BodyField FIELDS[] = {{"reason", FieldType::String, true}};
    ApiResult<std::vector<BodyValue>> body = read_json_body(request.body, FIELDS);
    if (!body) return std::unexpected(body.error());
    const std::string& reason = *(*body)[0].text;
    if (!is_printable_text(reason, REPORT_REASON_MAX_CODE_POINTS)) return refuse(Error::BadRequest);
    return in_transaction(db, [&]() -> EndpointResult {
        if (Result<void> held = hold_level_row(db, id); !held) return refuse(held.error());
        if (ApiResult<LevelRow> level = listed_level(db, id); !level)
            return std::unexpected(level.error());
        const std::array<DbValue, 4> report = {author->id, id, std::string_view(reason),
                                               context.unix_seconds()};
        // A second report by the same author is dropped without an error and the first reason
        // stays, so one author cannot reach the hiding limit alone.
        Result<DbRows> added = lease_exec(
            db,
            "INSERT INTO reports (author, level, reason, created) VALUES ($1, $2, $3, $4)"
            " ON CONFLICT (author, level) DO NOTHING",
            report);
        if (!added) return refuse(added.error());
        const std::array<DbValue, 2> hide = {id, REPORTS_TO_HIDE};
        // Counts and hides in one statement, with the report just added included: at 2 reports
        // nothing matches, and the third hides the level. When no row matches, that is the usual
        // case and not a failure.
        Result<DbRows> hidden =
            lease_exec(db,
                       "UPDATE levels SET hidden = 1 WHERE id = $1"
                       " AND (SELECT COUNT(*) FROM reports WHERE level = $1) >= $2",
                       hide);
        if (!hidden) return refuse(hidden.error());
        // The answer is the same for a first report, a repeated one and the one that hides the
        // level.
        return no_content();
    });
}
