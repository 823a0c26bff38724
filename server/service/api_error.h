#pragma once
// A refused request: its kind (one of the game's Error kinds) and what the client needs
// beside it. Sent as {"error": "Name", ...} with the kind's HTTP status.

#include <cstdint>
#include <expected>
#include <optional>

#include "files/error.h"
#include "service/http_message.h"

struct ApiError {
    Error kind = Error::BadRequest;
    std::optional<int64_t> line;    // where the level reader stopped
    std::optional<int64_t> column;  // in bytes, from 1
    std::optional<int64_t> id;      // the level already published with the same bytes
    std::optional<int64_t> retry_after_seconds;
};

template <typename T>
using ApiResult = std::expected<T, ApiError>;

inline ApiError api_error(Error kind) {
    ApiError error;
    error.kind = kind;
    return error;
}

inline std::unexpected<ApiError> refuse(Error kind) {
    return std::unexpected(api_error(kind));
}

// The HTTP status of each kind.
int http_status_of(Error kind);

HttpResponse error_response(const ApiError& error);
