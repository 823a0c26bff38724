#pragma once
// The API's endpoints, each on a borrowed database connection. Routing is in service.cpp.

#include <cstdint>

#include "service/api_error.h"
#include "service/db_pool.h"
#include "service/service.h"

using EndpointResult = ApiResult<HttpResponse>;

// authors
EndpointResult create_author(ServiceContext& context, DbLease& db, const HttpRequest& request);

// levels: the author's side
EndpointResult upload_level(ServiceContext& context, DbLease& db, const HttpRequest& request);
EndpointResult update_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);
EndpointResult delete_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);

// levels: reading
EndpointResult list_levels(ServiceContext& context, DbLease& db, const HttpRequest& request);
EndpointResult level_detail(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);
EndpointResult level_file(ServiceContext& context, DbLease& db, const HttpRequest& request,
                          int64_t id);
EndpointResult level_route_png(ServiceContext& context, DbLease& db, const HttpRequest& request,
                               int64_t id);
EndpointResult level_replay(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);

// players
EndpointResult record_play(ServiceContext& context, DbLease& db, const HttpRequest& request,
                           int64_t id);
EndpointResult record_clear(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);
EndpointResult fastest_clears(ServiceContext& context, DbLease& db, const HttpRequest& request,
                              int64_t id);
EndpointResult cast_vote(ServiceContext& context, DbLease& db, const HttpRequest& request,
                         int64_t id);
EndpointResult report_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);

// the operator's
EndpointResult restore_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                             int64_t id);
EndpointResult remove_level(ServiceContext& context, DbLease& db, const HttpRequest& request,
                            int64_t id);
EndpointResult start_reprove(ServiceContext& context, DbLease& db, const HttpRequest& request);
EndpointResult hidden_levels(ServiceContext& context, DbLease& db, const HttpRequest& request);

// A JSON answer.
HttpResponse json_response(int status, std::string body);
HttpResponse no_content();
