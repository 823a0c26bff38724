// Reading levels: the listing, one level, and its downloads.
#include <array>
#include <string>

#include "api/api_json.h"
#include "api/percent_encoding.h"
#include "db/listing_generation.h"
#include "files/utf8.h"
#include "service/endpoints.h"
#include "service/level_rows.h"
#include "service/listing_cache.h"
#include "service/secrets.h"

namespace {

// Bounds the page in the query's OFFSET; page_number refuses anything above it, so 10000 is the
// last page that can be asked for.
constexpr int64_t PAGE_LIMIT = 10'000;

// Pairs a sort with the ORDER BY text that list_levels appends to its SQL. That text is joined in,
// not bound as a parameter, so it has to stay a literal.
struct SortOrder {
    LevelSort sort;
    const char* order_by;  // fixed text, never from the request
};

// Each row ends in l.id, so levels that tie still have one fixed order and a level doesn't appear
// on two pages or on none because of the tie. A LevelSort without a row here would leave ORDER BY
// with nothing after it, which is not valid SQL.
constexpr SortOrder SORT_ORDERS[] = {
    {LevelSort::newest, "l.created DESC, l.id DESC"},
    {LevelSort::top, "(l.likes - l.dislikes) DESC, l.likes DESC, l.id DESC"},
    {LevelSort::plays, "l.plays DESC, l.id DESC"},
    {LevelSort::easy, "l.difficulty ASC, l.id DESC"},
    {LevelSort::hard, "l.difficulty DESC, l.id DESC"},
};

// A LIKE pattern matching the text anywhere, its own wildcards escaped with '\'.
std::string contains_pattern(std::string_view text) {
    // Capital ASCII letters are lowered to match the lower() on the column side of the query, so
    // "50%_Up" becomes "%50\%\_up%".
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    pattern += '%';
    return pattern;
}

// Reads the page parameter, 1 when absent. Signs, spaces and an empty value are refused, while
// leading zeros pass: "007" is page 7 and "0" is BadRequest.
ApiResult<int64_t> page_number(const HttpRequest& request) {
    const std::optional<std::string_view> text = query_value(request, "page");
    if (!text) return 1;
    int64_t page = 0;
    // Six digits at most keep the sum below 1,000,000, so it can't overflow before the range check
    // below.
    if (text->empty() || text->size() > 6) return refuse(Error::BadRequest);
    for (char c : *text) {
        if (c < '0' || c > '9') return refuse(Error::BadRequest);
        page = page * 10 + (c - '0');
    }
    if (page < 1 || page > PAGE_LIMIT) return refuse(Error::BadRequest);
    return page;
}

// An ASCII file name from the title: letters, digits, '-', '_' and single spaces kept,
// anything else made '_'; never empty, never a dot file.
std::string safe_file_stem(std::string_view title) {
    // The cap counts bytes, which here are characters, since each one kept is ASCII.
    constexpr size_t MAX_STEM = 60;
    std::string stem;
    for (unsigned char c : title) {
        // A code point outside ASCII gives one '_' however many bytes it takes: "é" is 0xc3 0xa9,
        // where 0xc3 becomes '_' and 0xa9 is skipped.
        if (c >= 0x80 && c < 0xc0) continue;  // the rest of a code point made '_' already
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ' ';
        const char out = kept ? char(c) : '_';
        // Drops leading spaces and the second of two in a row.
        if (out == ' ' && (stem.empty() || stem.back() == ' ')) continue;
        if (stem.size() < MAX_STEM) stem += out;
    }
    // Trimming comes after the cut at MAX_STEM, so a space left at the cut goes too. "Café  1!" is
    // built as "Caf_ 1_" and ends as "Caf_ 1"; a title of nothing but symbols ends empty and
    // becomes "level".
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '_'))
        stem.pop_back();
    return stem.empty() ? "level" : stem;
}

HttpResponse attachment(std::string body, std::string_view content_type, std::string_view title,
                        std::string_view extension) {
    HttpResponse response;
    response.body = std::move(body);
    set_header(response, "Content-Type", content_type);
    // Sends the name twice: filename is the ASCII stem for clients that don't read the extended
    // form, filename* the full title in percent-encoded UTF-8. The stem can hold no quote,
    // backslash or line break, so it can't end the quoted value early.
    set_header(response, "Content-Disposition",
               "attachment; filename=\"" + safe_file_stem(title) + std::string(extension) +
                   "\"; filename*=UTF-8''" + percent_encoded(title) + std::string(extension));
    return response;
}

// What one viewer may see of a level: its row, the version chosen for that viewer, and whether the
// viewer wrote it.
struct Seen {
    LevelRow level;
    VersionRow version;
    bool by_author = false;
};

// The shared first step of the endpoints for one level. A bad token fails here before the level is
// looked up, and a level the viewer may not see gives the same NotFound as one that doesn't exist.
ApiResult<Seen> seen_level(DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<std::optional<Author>> viewer = optional_author(db, request);
    if (!viewer) return std::unexpected(viewer.error());
    ApiResult<LevelRow> level = load_level(db, id);
    if (!level) return std::unexpected(level.error());
    ApiResult<VersionRow> version = visible_version(db, *level, *viewer);
    if (!version) return std::unexpected(version.error());
    // level->author is read after the row was moved from; that works because moving a LevelRow
    // leaves its integers as they were.
    return Seen{std::move(*level), std::move(*version), *viewer && (*viewer)->id == level->author};
}

}  // namespace

// Answers one page of the listing. The parameters are checked first, then the cache is asked, and
// only a miss runs the listing query.
EndpointResult list_levels(ServiceContext& context, DbLease& db, const HttpRequest& request) {
    LevelSort sort = LevelSort::newest;
    if (const auto name = query_value(request, "sort")) {
        const std::optional<LevelSort> named = level_sort_from_name(*name);
        if (!named) return refuse(Error::BadRequest);
        sort = *named;
    }
    std::string character;
    if (const auto name = query_value(request, "character")) {
        if (*name != "nibly" && *name != "kitty") return refuse(Error::BadRequest);
        character = *name;
    }
    std::string pattern;
    // An empty q means no search, the same as leaving it out.
    if (const auto q = query_value(request, "q"); q && !q->empty()) {
        if (q->size() > LEVEL_SEARCH_MAX_BYTES || !is_valid_utf8(*q))
            return refuse(Error::BadRequest);
        pattern = contains_pattern(*q);
    }
    ApiResult<int64_t> page = page_number(request);
    if (!page) return std::unexpected(page.error());
    // Read before the page is made: a write after it makes a newer generation, so a page
    // kept under this one is never older than what this generation lists.
    Result<int64_t> generation = listing_generation(*db.db);
    if (!generation) return refuse(generation.error());
    // The pattern goes last because it is the only part that can hold spaces, so two different
    // requests can't share a key. It is already lowered, so searches for "Ab" and "AB" share one
    // kept page.
    std::string key =
        std::to_string(int(sort)) + ' ' + std::to_string(*page) + ' ' + character + ' ' + pattern;
    if (std::optional<std::string> kept = cached_listing(context.listings, *generation, key))
        return json_response(200, std::move(*kept));
    // The join on current_version also drops levels that have none, since NULL equals no version.
    // An unset character or pattern makes the first half of its OR true and so filters nothing.
    std::string sql =
        std::string("SELECT ") + LEVEL_COLUMNS + ", " + VERSION_SUMMARY_COLUMNS +
        " FROM levels l JOIN authors a ON a.id = l.author"
        " JOIN level_versions v ON v.level = l.id AND v.version = l.current_version"
        " WHERE l.hidden = 0 AND (CAST($1 AS TEXT) = '' OR v.player_character = $1)"
        " AND (CAST($2 AS TEXT) = '' OR lower(v.title) LIKE $2 ESCAPE '\\' OR lower(a.name) LIKE "
        "$2 ESCAPE '\\')"
        " ORDER BY ";
    for (const SortOrder& order : SORT_ORDERS)
        if (order.sort == sort) sql += order.order_by;
    sql += " LIMIT $3 OFFSET $4";
    // Asks for one row more than a page holds, to learn whether another page follows without a
    // count. With 20 to a page, page 3 would skip 40 rows and ask for 21.
    const std::array<DbValue, 4> params = {std::string_view(character), std::string_view(pattern),
                                           int64_t(LEVELS_PER_PAGE + 1),
                                           (*page - 1) * LEVELS_PER_PAGE};
    Result<DbRows> found = lease_exec(db, sql, params);
    if (!found) return refuse(found.error());
    LevelPage result;
    for (const DbRow& row : found->rows) {
        // Reached only by the extra row, which sets next and is not listed itself.
        if (result.levels.size() == LEVELS_PER_PAGE) {
            result.next = *page + 1;
            break;
        }
        // The version's columns follow the level's in the SELECT, so they start at
        // LEVEL_COLUMN_COUNT.
        LevelSummary s =
            summary_of(level_row(row, 0), version_summary_row(row, LEVEL_COLUMN_COUNT));
        result.levels.push_back(std::move(s));
    }
    std::string body = level_page_json(result);
    // The body is copied into the cache here because the next line moves it into the response.
    keep_listing(context.listings, *generation, std::move(key), body);
    return json_response(200, std::move(body));
}

EndpointResult level_detail(ServiceContext&, DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<Seen> seen = seen_level(db, request, id);
    if (!seen) return std::unexpected(seen.error());
    LevelDetail detail;
    detail.summary = summary_of(seen->level, seen->version);
    detail.proof = seen->version.figures;
    // Lint text that can't be read gives an empty list, so the level is still answered.
    detail.lint =
        lint_warnings_from_json(seen->version.lint_json).value_or(std::vector<LintWarningRecord>{});
    // The reason and any newer version are for the author alone. With version 2 listed and 3 the
    // latest, the author gets version 2 with 3 as pending; with none listed, the latest is already
    // the one shown and nothing is pending.
    if (seen->by_author) {
        detail.reason = seen->version.reason;
        if (seen->level.latest_version != seen->version.version) {
            ApiResult<VersionRow> newest = load_version(db, id, seen->level.latest_version);
            if (!newest) return std::unexpected(newest.error());
            detail.pending = PendingVersion{newest->version, newest->status, newest->reason};
        }
    }
    return json_response(200, level_detail_json(detail));
}

// Sends the canonical text as stored, without parsing or rewriting it.
EndpointResult level_file(ServiceContext&, DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<Seen> seen = seen_level(db, request, id);
    if (!seen) return std::unexpected(seen.error());
    return attachment(seen->version.canonical, "application/json", seen->version.title, ".json");
}

EndpointResult level_route_png(ServiceContext&, DbLease& db, const HttpRequest& request,
                               int64_t id) {
    ApiResult<Seen> seen = seen_level(db, request, id);
    if (!seen) return std::unexpected(seen.error());
    if (!seen->version.route_png_base64) return refuse(Error::NotFound);
    // The picture is stored as base64 text; one that doesn't decode, or decodes to nothing, is
    // answered as if there were none.
    std::optional<std::string> png = base64_decode(*seen->version.route_png_base64);
    if (!png || png->empty()) return refuse(Error::NotFound);
    return attachment(std::move(*png), "image/png", seen->version.title, ".png");
}

EndpointResult level_replay(ServiceContext&, DbLease& db, const HttpRequest& request, int64_t id) {
    ApiResult<Seen> seen = seen_level(db, request, id);
    if (!seen) return std::unexpected(seen.error());
    // A version without a replay has NULL in that column, kept apart from an empty text by the
    // optional.
    if (!seen->version.replay) return refuse(Error::NotFound);
    return attachment(*seen->version.replay, "text/plain; charset=utf-8", seen->version.title,
                      ".replay");
}
