#pragma once
// What a server's /echo route answers to each method (local_servers.h serves it): the
// method, path, body and Authorization header it was sent, with 201 for a POST; and the
// check that the client sends and reads them all.

#include <gtest/gtest.h>

#include <string>

#include "net/net_send.h"

struct EchoCase {
    NetMethod method;
    const char* body;
    int status;
    const char* answer;
};

inline constexpr EchoCase ECHO_CASES[] = {
    {NetMethod::Get, "", 200, "GET /echo [] Bearer t0k"},
    {NetMethod::Post, "{\"name\":\"ann\"}", 201, "POST /echo [{\"name\":\"ann\"}] Bearer t0k"},
    {NetMethod::Put, "new", 200, "PUT /echo [new] Bearer t0k"},
    {NetMethod::Delete, "", 200, "DELETE /echo [] Bearer t0k"},
};

// Sends every case to `echo_url` with the blocking form.
inline void expect_every_method_echoed(const std::string& echo_url) {
    for (const EchoCase& c : ECHO_CASES) {
        SCOPED_TRACE(net_method_name(c.method));
        NetRequest request;
        request.method = c.method;
        request.url = echo_url;
        request.body = c.body;
        request.headers = {{"Authorization", "Bearer t0k"}};
        const Result<NetResponse> response = send_request(request);
        ASSERT_TRUE(response.has_value()) << error_name(response.error());
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.answer);
        EXPECT_EQ(response->content_type, "text/plain");
    }
}
