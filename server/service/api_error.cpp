/*
 * Turns an ApiError into the HTTP response a client sees: the kind picks the status from a table,
 * and the details that are present become fields of a small JSON object.
 */
#include "service/api_error.h"

#include <string>

namespace {

struct StatusOf {
    Error kind;
    int status;
};

// Kinds not named here are the level reader's (a refused level) and answer 400.
constexpr StatusOf STATUSES[] = {
    {Error::NotFound, 404},      {Error::MethodNotAllowed, 405}, {Error::Unauthorized, 401},
    {Error::Forbidden, 403},     {Error::PayloadTooLarge, 413},  {Error::FileTooBig, 413},
    {Error::NameTaken, 409},     {Error::DuplicateLevel, 409},   {Error::RateLimited, 429},
    {Error::QuotaExceeded, 429}, {Error::ReplayDoesNotWin, 422}, {Error::DatabaseUnavailable, 503},
    {Error::DatabaseBusy, 503},  {Error::DatabaseConflict, 409}, {Error::DatabaseFault, 500},
    {Error::OutOfMemory, 503},   {Error::Unexpected, 500},
};

}  // namespace

int http_status_of(Error kind) {
    for (const StatusOf& entry : STATUSES)
        if (entry.kind == kind) return entry.status;
    // A new kind that is not the client's fault needs a table entry, or it will be reported as a
    // bad request.
    return 400;
}

HttpResponse error_response(const ApiError& error) {
    HttpResponse response;
    response.status = http_status_of(error.kind);
    // The name goes in unescaped, so error_name must return text without quotes or backslashes.
    std::string body = std::string("{\"error\":\"") + error_name(error.kind) + "\"";
    // Fields that are absent are left out rather than sent as null.
    if (error.line) body += ",\"line\":" + std::to_string(*error.line);
    if (error.column) body += ",\"column\":" + std::to_string(*error.column);
    if (error.id) body += ",\"id\":" + std::to_string(*error.id);
    if (error.retry_after_seconds) {
        body += ",\"retry_after\":" + std::to_string(*error.retry_after_seconds);
        // The same wait goes into the body and the standard header, so generic HTTP clients can
        // obey it too.
        set_header(response, "Retry-After", std::to_string(*error.retry_after_seconds));
    }
    body += "}";
    response.body = std::move(body);
    set_header(response, "Content-Type", "application/json");
    return response;
}
