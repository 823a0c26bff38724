/*
 * Registers an author: it checks the name, takes from the client's account creation allowance,
 * makes a token and inserts the author with the token's hash. The plain token goes out in the 201
 * answer and is not in the row, so it cannot be read back from there later.
 */
#include <array>

#include "api/api_json.h"
#include "service/endpoints.h"
#include "service/json_body.h"
#include "service/rate_limits.h"
#include "service/secrets.h"
#include "service/text_rules.h"

EndpointResult create_author(ServiceContext& context, DbLease& db, const HttpRequest& request) {
    static constexpr BodyField FIELDS[] = {{"name", FieldType::String, true}};
    ApiResult<std::vector<BodyValue>> body = read_json_body(request.body, FIELDS);
    if (!body) return std::unexpected(body.error());
    const std::string& name = *(*body)[0].text;
    if (!is_printable_text(name, NAME_MAX_CODE_POINTS)) return refuse(Error::InvalidName);
    // Counted once the request is sound: refused ones are the write limit's.
    if (const std::optional<int64_t> wait =
            take_rate(context.limiter, RateRule::AccountCreation, client_address(context, request),
                      context.steady_seconds())) {
        ApiError error = api_error(Error::RateLimited);
        error.retry_after_seconds = *wait;
        return std::unexpected(error);
    }
    const std::optional<std::string> token = new_token();
    if (!token) return refuse(Error::Unexpected);
    const std::string hash = sha256_hex(*token);
    // The text entries are views into `name` and `hash`, which must stay alive until the statement
    // has run.
    const std::array<DbValue, 3> params = {std::string_view(name), std::string_view(hash),
                                           context.unix_seconds()};
    Result<DbRows> made = lease_exec(
        db, "INSERT INTO authors (name, token_hash, created) VALUES ($1, $2, $3) RETURNING id",
        params);
    // A conflict is answered as a taken name. Other database errors keep their own kind, so a lost
    // connection is not mistaken for one.
    if (!made)
        return refuse(made.error() == Error::DatabaseConflict ? Error::NameTaken : made.error());
    const int64_t id = db_integer(made->rows.at(0), 0).value_or(0);
    std::string json = "{\"author\":" + std::to_string(id) + ",\"name\":";
    json += json_string(name);
    json += ",\"token\":\"" + *token + "\"}";
    return json_response(201, std::move(json));
}
