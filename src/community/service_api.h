#pragma once
// The community service as its clients speak to it: its requests' bodies, what they read
// of its answers, and the one line that tells a person why it refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/net_request.h"

// {"error": "Name", ...}: the kind, and what the service adds to some kinds.
struct ServiceRefusal {
    std::string error;
    std::optional<int64_t> line;    // where the level reader stopped
    std::optional<int64_t> column;  // in bytes, from 1
    std::optional<int64_t> id;      // the level published already with the same bytes
    std::optional<int64_t> retry_after_seconds;
};

// The refusal an answer holds, when its body is one.
std::optional<ServiceRefusal> refusal_of(const NetResponse& response);

// Why the service refused, in one line without its end: the kind with what goes with it
// ("SyntaxError at line 3, column 7", "RateLimited: try again in 30 s"), or the status
// alone when the body names no kind.
std::string refusal_line(const NetResponse& response);

struct NewAuthor {
    int64_t author = 0;
    std::string name;
    std::string token;
};
std::optional<NewAuthor> new_author_from_json(std::string_view json);

// Where an uploaded version stands: the answer to an upload ({"id", "status"}), or the
// level's details, where the version still being proven is the pending one when there is
// one.
struct UploadState {
    int64_t id = 0;
    std::string status;  // queued, proving, proven, unproven or impossible
    std::string reason;  // why unproven or impossible
};
std::optional<UploadState> upload_state_from_json(std::string_view json);
std::optional<UploadState> upload_progress_from_json(std::string_view detail_json);
// Whether the service is still at work on the version.
bool upload_in_progress(const UploadState& state);

std::string author_request_json(std::string_view name);
std::string upload_request_json(std::string_view title, std::string_view level,
                                const std::optional<std::string>& replay);
