/*
 * Turns one request into one answer. A path under /api/ is split into segments and matched against
 * a route table; the request then passes the rate limits, the body-size check and the borrowing of
 * a database connection, in that order, before its endpoint runs. Other paths are read as files
 * from the web folder. The limiter, the pool and the clocks live in the ServiceContext, which
 * init_service must fill before the first request, because the rate check calls its clock through
 * a pointer that starts null.
 */
#include "service/service.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "service/endpoints.h"
#include "service/secrets.h"
#include "service/static_files.h"

namespace {

// Monotonic, so setting the system's time cannot stretch or cut short a rate-limit wait. Its zero
// point is arbitrary: differences between two readings carry the meaning.
double steady_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::string_view API_PREFIX = "/api/";

// Splits at each '/' and keeps empty segments: "levels/7" gives "levels" and "7", "levels/" gives
// "levels" and "", and an empty path gives one empty segment. A trailing slash therefore makes
// another path, which matches no route. The views point into the caller's text, which must outlive
// them.
std::vector<std::string_view> segments_of(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        segments.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return segments;
}

// One spelling per id: "0", "007", "+7" and an empty segment are refused. The limit of 18 digits
// keeps the sum below 10^18, which fits an int64_t, so the loop needs no overflow check.
std::optional<int64_t> id_of(std::string_view text) {
    if (text.empty() || text.size() > 18 || text.front() == '0') return std::nullopt;
    int64_t id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

using Plain = Endpoint*;
using OnLevel = LevelEndpoint*;

// Each route: its path with '#' for a level's id, its method, and the endpoint.
struct Route {
    std::string_view pattern;
    std::string_view method;
    Plain plain = nullptr;
    OnLevel on_level = nullptr;
};

// A row with '#' must fill on_level and one without must fill plain: answer_api picks the call by
// whether plain is null, and reads the id for on_level without checking it. Rows may share a
// pattern as long as their methods differ.
const Route ROUTES[] = {
    {"authors", "POST", create_author},
    {"levels", "GET", list_levels},
    {"levels", "POST", upload_level},
    {"levels/#", "GET", nullptr, level_detail},
    {"levels/#", "PUT", nullptr, update_level},
    {"levels/#", "DELETE", nullptr, delete_level},
    {"levels/#/file", "GET", nullptr, level_file},
    {"levels/#/route.png", "GET", nullptr, level_route_png},
    {"levels/#/replay", "GET", nullptr, level_replay},
    {"levels/#/plays", "POST", nullptr, record_play},
    {"levels/#/clears", "GET", nullptr, fastest_clears},
    {"levels/#/clears", "POST", nullptr, record_clear},
    {"levels/#/votes", "POST", nullptr, cast_vote},
    {"levels/#/reports", "POST", nullptr, report_level},
    {"operator/levels/#/restore", "POST", nullptr, restore_level},
    {"operator/levels/#/remove", "POST", nullptr, remove_level},
    {"operator/reprove", "POST", start_reprove},
    {"operator/hidden", "GET", hidden_levels},
};

// Whether the path's segments fit the pattern; the id, when the pattern has one.
bool matches(std::string_view pattern, const std::vector<std::string_view>& path,
             std::optional<int64_t>& id) {
    const std::vector<std::string_view> wanted = segments_of(pattern);
    if (wanted.size() != path.size()) return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] == "#") {
            // The id may be set even when a later segment fails: "levels/7/votes" against
            // "levels/#/file" leaves 7 behind and returns false. Callers use it only after a true
            // result.
            id = id_of(path[i]);
            if (!id) return false;
        } else if (wanted[i] != path[i]) {
            return false;
        }
    }
    return true;
}

bool is_read(std::string_view method) {
    return method == "GET" || method == "HEAD";
}

// Nullopt lets the request through; otherwise the error carries the seconds to wait. Reads count
// against the address alone. Other methods count against the address first and then, if they carry
// an Authorization header, against that header as well, so changing address does not give one
// token a fresh allowance.
std::optional<ApiError> rate_refusal(ServiceContext& context, const HttpRequest& request) {
    const double now = context.steady_seconds();
    auto limited = [&](RateRule rule, std::string_view key) -> std::optional<ApiError> {
        const std::optional<int64_t> wait = take_rate(context.limiter, rule, key, now);
        if (!wait) return std::nullopt;
        ApiError error = api_error(Error::RateLimited);
        error.retry_after_seconds = *wait;
        return error;
    };
    const std::string address = client_address(context, request);
    if (is_read(request.method)) return limited(RateRule::Read, address);
    if (auto refused = limited(RateRule::Write, address)) return refused;
    // The key is the hash of the whole header value, so the limiter is never handed the token
    // itself.
    if (const auto token = header_value(request, "Authorization"))
        return limited(RateRule::AuthorWrite, sha256_hex(*token));
    return std::nullopt;
}

HttpResponse answer_api(ServiceContext& context, const HttpRequest& request) {
    const std::vector<std::string_view> path =
        segments_of(std::string_view(request.path).substr(API_PREFIX.size()));
    const std::string_view method =
        request.method == "HEAD" ? std::string_view("GET") : std::string_view(request.method);
    const Route* route = nullptr;
    std::optional<int64_t> id;
    std::string allowed;
    // Runs through the whole table even after a hit, because the methods of all rows that fit the
    // path are gathered for the Allow header: PATCH on "levels/7" collects "GET, PUT, DELETE". The
    // id is copied from the matching row alone.
    for (const Route& candidate : ROUTES) {
        std::optional<int64_t> candidate_id;
        if (!matches(candidate.pattern, path, candidate_id)) continue;
        if (!allowed.empty()) allowed += ", ";
        allowed += candidate.method;
        if (candidate.method == method) {
            route = &candidate;
            id = candidate_id;
        }
    }
    // Comes before the 404 and 405 answers, so requests for unknown paths or methods use up the
    // allowance too.
    if (std::optional<ApiError> refused = rate_refusal(context, request))
        return error_response(*refused);
    if (route == nullptr) {
        if (allowed.empty()) return error_response(api_error(Error::NotFound));
        HttpResponse response = error_response(api_error(Error::MethodNotAllowed));
        set_header(response, "Allow", allowed);
        return response;
    }
    // Checked before a connection is borrowed, so an oversized body does not occupy the pool.
    if (request.body.size() > BODY_MAX_BYTES)
        return error_response(api_error(Error::PayloadTooLarge));
    Result<DbLease> db = borrow_db(context.pool);
    if (!db) return error_response(api_error(db.error()));
    EndpointResult result = route->plain ? route->plain(context, *db, request)
                                         : route->on_level(context, *db, request, *id);
    if (!result) {
        // Other errors concern the request and leave the lease unmarked; this one says that the
        // connection itself failed.
        if (result.error().kind == Error::DatabaseUnavailable) db->broken = true;
        return error_response(result.error());
    }
    return std::move(*result);
}

}  // namespace

HttpResponse json_response(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    set_header(response, "Content-Type", "application/json");
    return response;
}

HttpResponse no_content() {
    HttpResponse response;
    response.status = 204;
    return response;
}

// The header is believed only when the peer is a listed proxy, since a client can write anything
// into it. From "a, b" the result is "b": what the client sent itself stands further left. A
// missing, blank or overlong value falls back to the peer's address, which also bounds the length
// of the limiter's keys.
std::string client_address(const ServiceContext& context, const HttpRequest& request) {
    const auto& proxies = context.config.trusted_proxies;
    if (std::find(proxies.begin(), proxies.end(), request.remote_address) == proxies.end())
        return request.remote_address;
    const std::optional<std::string_view> forwarded = header_value(request, "X-Forwarded-For");
    if (!forwarded) return request.remote_address;
    std::string_view last = *forwarded;
    if (const size_t comma = last.rfind(','); comma != std::string_view::npos)
        last.remove_prefix(comma + 1);
    while (!last.empty() && last.front() == ' ')
        last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ')
        last.remove_suffix(1);
    constexpr size_t ADDRESS_MAX = 64;  // an IPv6 address with its zone fits
    if (last.empty() || last.size() > ADDRESS_MAX) return request.remote_address;
    return std::string(last);
}

// The pool's url is read from context.config because the parameter has been moved from by then.
// Both clocks are overwritten here, so a caller that wants its own must set them afterwards.
void init_service(ServiceContext& context, ServiceConfig config) {
    context.config = std::move(config);
    context.pool.url = context.config.database_url;
    context.steady_seconds = steady_now;
    context.unix_seconds = unix_now;
}

HttpResponse handle_request(ServiceContext& context, const HttpRequest& request) {
    HttpResponse response;
    // "/api" without the final slash does not match and is treated as a page path. The prefix test
    // also guarantees that answer_api can cut the prefix off without running past the end.
    if (request.path.starts_with(API_PREFIX)) {
        response = answer_api(context, request);
        set_header(response, "Cache-Control", "no-store");
    } else if (is_read(request.method)) {
        response = serve_static_file(context.config.web_root, request);
    } else {
        response = error_response(api_error(Error::MethodNotAllowed));
        set_header(response, "Allow", "GET, HEAD");
    }
    set_header(response, "X-Content-Type-Options", "nosniff");
    return response;  // for HEAD as for GET: the HTTP layer sends the headers alone
}
