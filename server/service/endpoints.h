#pragma once
// The API's endpoints, each on a borrowed database connection. Routing is in service.cpp.

#include <cstdint>

#include "service/api_error.h"
#include "service/db_pool.h"
#include "service/service.h"

using EndpointResult = ApiResult<HttpResponse>;

// What every endpoint is called with; those under levels/ID/ also get the level's id.
using Endpoint = EndpointResult(ServiceContext& context, DbLease& db, const HttpRequest& request);
using LevelEndpoint = EndpointResult(ServiceContext& context, DbLease& db,
                                     const HttpRequest& request, int64_t id);

// authors
Endpoint create_author;

// levels: the author's side
Endpoint upload_level;
LevelEndpoint update_level, delete_level;

// levels: reading
Endpoint list_levels;
LevelEndpoint level_detail, level_file, level_route_png, level_replay;

// players
LevelEndpoint record_play, record_clear, fastest_clears, cast_vote, report_level;

// the operator's
LevelEndpoint restore_level, remove_level;
Endpoint start_reprove, hidden_levels;

// A JSON answer.
HttpResponse json_response(int status, std::string body);
HttpResponse no_content();
