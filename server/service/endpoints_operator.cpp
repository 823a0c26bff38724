// The operator's endpoints, allowed with the operator's token only (its hash read from the
// file the configuration names; without one they are all refused).
#include <array>

#include "api/api_json.h"
#include "queue/job_queue.h"
#include "service/endpoints.h"
#include "service/level_rows.h"
#include "service/secrets.h"
#include "service/transaction.h"

namespace {

// The space is part of the prefix, so what follows it is the bare token: "Bearer abc" leaves "abc"
// to be hashed.
constexpr std::string_view BEARER = "Bearer ";

// Answers Unauthorized when the header is missing or has another scheme, and Forbidden when a
// token was given but does not match. Each endpoint below calls it before its first database
// statement.
ApiResult<void> check_operator(const ServiceContext& context, const HttpRequest& request) {
    if (!context.config.operator_token_hash) return refuse(Error::Forbidden);
    const std::optional<std::string_view> header = header_value(request, "Authorization");
    if (!header || !header->starts_with(BEARER)) return refuse(Error::Unauthorized);
    if (!same_secret(sha256_hex(header->substr(BEARER.size())),
                     *context.config.operator_token_hash))
        return refuse(Error::Forbidden);
    return {};
}

}  // namespace

// Clears the reports together with the hidden flag. If they stayed, the next report would be
// counted on top of the old ones and report_level would hide the level again at once.
EndpointResult restore_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                             int64_t id) {
    if (ApiResult<void> allowed = check_operator(context, request); !allowed)
        return std::unexpected(allowed.error());
    return in_transaction(db, [&]() -> EndpointResult {
        const std::array<DbValue, 1> of = {id};
        Result<DbRows> shown = lease_exec(db, "UPDATE levels SET hidden = 0 WHERE id = $1", of);
        if (!shown) return refuse(shown.error());
        // `changed` counts the rows the WHERE matched, so a level that was already visible is
        // restored without an error and only an unknown id is refused.
        if (shown->changed == 0) return refuse(Error::NotFound);
        // The reports were looked at; new ones count afresh.
        if (Result<DbRows> cleared = lease_exec(db, "DELETE FROM reports WHERE level = $1", of);
            !cleared)
            return refuse(cleared.error());
        return no_content();
    });
}

// Unlike delete_level, this does not ask who the author is or load the level first, so the number
// of deleted rows is what tells a missing level from a removed one.
EndpointResult remove_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id) {
    if (ApiResult<void> allowed = check_operator(context, request); !allowed)
        return std::unexpected(allowed.error());
    return in_transaction(db, [&]() -> EndpointResult {
        const std::array<DbValue, 1> of = {id};
        Result<DbRows> gone = lease_exec(db, "DELETE FROM levels WHERE id = $1", of);
        if (!gone) return refuse(gone.error());
        if (gone->changed == 0) return refuse(Error::NotFound);
        return no_content();
    });
}

EndpointResult start_reprove(ServiceContext& context, DbLease& db, const HttpRequest& request) {
    if (ApiResult<void> allowed = check_operator(context, request); !allowed)
        return std::unexpected(allowed.error());
    return in_transaction(db, [&]() -> EndpointResult {
        Result<int64_t> queued = enqueue_reproofs(*db.db, context.unix_seconds());
        if (!queued) return refuse(queued.error());
        // The number of jobs queued is all that can be told now; the proofs themselves run later,
        // hence 202.
        return json_response(202, "{\"queued\":" + std::to_string(*queued) + "}");
    });
}

EndpointResult hidden_levels(ServiceContext& context, DbLease& db, const HttpRequest& request) {
    if (ApiResult<void> allowed = check_operator(context, request); !allowed)
        return std::unexpected(allowed.error());
    // At most 1000 levels, lowest ids first. Those beyond the limit move up as earlier ones are
    // restored or removed.
    Result<DbRows> found =
        lease_exec(db, "SELECT id FROM levels WHERE hidden = 1 ORDER BY id LIMIT 1000");
    if (!found) return refuse(found.error());
    LevelPage page;
    for (const DbRow& row : found->rows) {
        ApiResult<LevelRow> level = load_level(db, db_integer(row, 0).value_or(0));
        if (!level) continue;  // removed meanwhile
        // A level may have no current version yet; its latest one is then shown, so the operator
        // still sees what was reported.
        ApiResult<VersionRow> version =
            load_version(db, level->id, level->current_version.value_or(level->latest_version));
        if (!version) continue;
        page.levels.push_back(summary_of(*level, *version));
    }
    return json_response(200, level_page_json(page));
}
