// Server addresses: only http and https to a plain host, and one spelling of each server,
// by which its token is found again.

#include "net/http_url.h"

#include <gtest/gtest.h>

#include <optional>

TEST(HttpUrl, ReadsTheAddressesAServerHas) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        uint16_t port;
        const char* path;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8480", false, "127.0.0.1", 8480, "/"},
        {"http://127.0.0.1:8480/", false, "127.0.0.1", 8480, "/"},
        {"HTTPS://Levels.Example/api/levels?q=a%20b", true, "levels.example", 443,
         "/api/levels?q=a%20b"},
        {"http://[::1]:9000/x", false, "::1", 9000, "/x"},
        {"http://[::1]", false, "::1", 80, "/"},
        {"http://host?x=1", false, "host", 80, "/?x=1"},
        {"http://host:65535/", false, "host", 65535, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Result<HttpUrl> url = parse_http_url(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
    }
}

TEST(HttpUrl, RefusesWhatIsNotAPlainServerAddress) {
    const char* refused[] = {
        "",
        "127.0.0.1:8480",             // no scheme
        "file:///etc/passwd",         // another scheme
        "ftp://host/",                //
        "http://",                    // no host
        "http://:80/",                //
        "http://user:secret@host/",   // user information
        "http://good.example@evil/",  // a host hidden behind it
        "http://host:0/",             // ports out of range
        "http://host:65536/",         //
        "http://host:80x/",           //
        "http://host:/",              //
        "http://ho st/",              // blanks and controls
        "http://host/a b",            //
        "http://host/a\r\nX: y",      //
        "http://host/#part",          // a fragment is the page's, never sent
        "http://[::1/",               // an unclosed IPv6 address
        "http://[zz::1]/",            //
        "http://-host/",              //
        "http://h\xc3\xa9te/",        // bytes above ASCII
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        const Result<HttpUrl> parsed = parse_http_url(url);
        ASSERT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error(), Error::InvalidUrl);
    }
}

TEST(HttpUrl, GivesEachServerOneSpelling) {
    struct Case {
        const char* url;
        std::optional<const char*> normal;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8480", "http://127.0.0.1:8480"},
        {"http://127.0.0.1:8480/", "http://127.0.0.1:8480"},
        {"HTTP://LocalHost:80//", "http://localhost"},
        {"https://example:443/tovekin/", "https://example/tovekin"},
        {"https://example:8443", "https://example:8443"},
        {"http://[::1]:8480/", "http://[::1]:8480"},
        {"http://example/?page=2", std::nullopt},  // a query is no server's address
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Result<std::string> normal = normal_server_url(c.url);
        if (c.normal) {
            ASSERT_TRUE(normal.has_value());
            EXPECT_EQ(*normal, *c.normal);
            EXPECT_EQ(normal_server_url(*normal), normal) << "a normal address stays as it is";
        } else {
            EXPECT_EQ(normal, std::unexpected(Error::InvalidUrl));
        }
    }
}

TEST(HttpUrl, TellsLoopbackHostsApart) {
    for (const char* host : {"localhost", "127.0.0.1", "127.1.2.3", "::1"})
        EXPECT_TRUE(is_loopback_host(host)) << host;
    for (const char* host : {"127.example", "128.0.0.1", "example", "::2", "localhost.example"})
        EXPECT_FALSE(is_loopback_host(host)) << host;
}

TEST(HttpUrl, SendsSecretsOnlyWhereNothingBetweenCanReadThem) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://levels.example", true},   {"http://127.0.0.1:8480", true},
        {"http://localhost:8480", true},    {"http://[::1]:8480", true},
        {"http://levels.example", false},   {"http://192.168.1.20:8480", false},
        {"http://127.example:8480", false},
    };
    for (const Case& c : cases) {
        const Result<HttpUrl> url = parse_http_url(c.url);
        ASSERT_TRUE(url.has_value()) << c.url;
        EXPECT_EQ(carries_secrets_safely(*url), c.safe) << c.url;
    }
}
