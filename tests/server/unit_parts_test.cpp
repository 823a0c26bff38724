// The service's parts that need no server: the body reader, the text rules, names of
// files, the command line, the rate limiter and the records' JSON.
#include <gtest/gtest.h>

#include <cmath>

#include "api/api_json.h"
#include "server_options.h"
#include "service/json_body.h"
#include "service/listing_cache.h"
#include "service/rate_limits.h"
#include "service/secrets.h"
#include "service/static_files.h"
#include "service/text_rules.h"

namespace {

// Runs each body against one field list and checks only whether it is accepted, then reads one
// more body to check the values themselves.
TEST(JsonBody, FieldsAreTypedNamedOnceAndBounded) {
    // The last member says whether the field is required: a body with only replay is refused,
    // while replay and like may be left out. Null is accepted for replay but not for title.
    static constexpr BodyField FIELDS[] = {{"title", FieldType::String, true},
                                           {"replay", FieldType::StringOrNull, false},
                                           {"like", FieldType::Bool, false}};
    struct Case {
        const char* body;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"title":"a"})", true},
        {R"({"title":"a","replay":null,"like":false})", true},
        {R"( {"title":"a"} )", true},
        {R"({"title":null})", false},
        {R"({"title":"a","like":"yes"})", false},
        {R"({"title":"a","like":1})", false},
        {R"({"title":"a","title":"b"})", false},
        {R"({"title":"a","other":1})", false},
        {R"({"replay":"x"})", false},
        {R"({"title":"a"}{"title":"b"})", false},
        {R"({"title":"a\ud800"})", false},    // a lone surrogate
        {"{\"title\":\"\xc0\xaf\"}", false},  // an overlong form
        {R"({"title":"[[[[[[[[[["})", true},  // brackets in strings are not nesting
        {R"({"title":"a","x":[[[[[[[[[[1]]]]]]]]]]})", false},
        {"", false},
        {"null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const ApiResult<std::vector<BodyValue>> read = read_json_body(c.body, FIELDS);
        EXPECT_EQ(read.has_value(), c.accepted);
        // Whatever is wrong with a body, the caller sees the same BadRequest.
        if (!read) {
            EXPECT_EQ(read.error().kind, Error::BadRequest);
        }
    }
    // Values come back in the order of FIELDS, not of the body: title is at 0 although like was
    // written first, replay is at 1 and like at 2.
    const ApiResult<std::vector<BodyValue>> read =
        read_json_body(R"({"like":true,"title":"t\u0000x"})", FIELDS);
    ASSERT_TRUE(read);
    // The explicit length 3 keeps the NUL; without it the expected string would end after the t.
    EXPECT_EQ((*read)[0].text, std::string("t\0x", 3));
    // An optional field that the body leaves out still has its place in the result, with no text.
    EXPECT_FALSE((*read)[1].text);
    EXPECT_EQ((*read)[2].flag, true);
}

// The limit counts code points, not bytes, so the same nine bytes pass with a maximum of 3 and
// fail with 2. Empty text, text of spaces alone, control characters and malformed UTF-8 are
// refused whatever the limit.
TEST(TextRules, PrintableTextOfBoundedLength) {
    struct Case {
        std::string text;
        size_t max;
        bool accepted;
    };
    // One literal is split before its b because a hex escape takes in every hex digit that
    // follows, so the b would become part of the escape.
    const Case cases[] = {
        {"ann", 40, true},
        {"Zoë & Kai", 40, true},
        {"\xe3\x81\x86\xe3\x81\x95\xe3\x81\x8e", 3, true},  // three code points, nine bytes
        {"\xe3\x81\x86\xe3\x81\x95\xe3\x81\x8e", 2, false},
        {"", 40, false},
        {"  ", 40, false},
        {"a\x7f", 40, false},
        {"a\xc2\x85", 40, false},  // NEL, a C1 control
        {"a\xe2\x80\xae"
         "b",
         40, false},                   // a right-to-left override
        {"a\xe2\x80\xa8", 40, false},  // line separator
        {"\xed\xa0\x80", 40, false},   // a surrogate
        {"a\xff", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_printable_text(c.text, c.max), c.accepted);
    }
}

// The hex part must stand between a dot or hyphen and the extension. Eight digits is a minimum, as
// the name with sixteen passes; seven digits, an underscore before them, or a name that is nothing
// but hex digits do not count.
TEST(StaticFiles, VersionedNamesCarryEightHexDigits) {
    struct Case {
        const char* name;
        bool versioned;
    };
    const Case cases[] = {
        {"tovekin.3fa9c0d1.wasm", true}, {"app-0123456789abcdef.js", true},
        {"tovekin.wasm", false},         {"index.html", false},
        {"deadbeef.js", false},          {"a.1234567.js", false},
        {"a_12345678.js", false},        {"noextension", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_versioned_name(c.name), c.versioned) << c.name;
}

// An IPv6 host needs brackets, since in ::1:9000 nothing tells the host from the port; the
// brackets are taken off in the result. Port 0 is accepted, and 65536 is one above the largest
// port.
TEST(CommandLine, ListenAddresses) {
    struct Case {
        const char* text;
        std::optional<std::pair<std::string, int>> read;
    };
    const Case cases[] = {
        {"127.0.0.1:8480", std::pair<std::string, int>{"127.0.0.1", 8480}},
        {"127.0.0.1:0", std::pair<std::string, int>{"127.0.0.1", 0}},
        {"[::1]:9000", std::pair<std::string, int>{"::1", 9000}},
        {"localhost:80", std::pair<std::string, int>{"localhost", 80}},
        {"::1:9000", std::nullopt},
        {"127.0.0.1", std::nullopt},
        {"127.0.0.1:65536", std::nullopt},
        {"127.0.0.1:-1", std::nullopt},
        {":80", std::nullopt},
        {"[::1]9000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ListenAddress> address = parse_listen_address(c.text);
        // An ASSERT, so that below both sides are known to hold an address before either is read.
        ASSERT_EQ(address.has_value(), c.read.has_value());
        if (address) {
            EXPECT_EQ(std::pair(address->host, address->port), *c.read);
        }
    }
}

TEST(CommandLine, OptionsAndTheirDefaults) {
    const std::vector<std::string_view> serve = {"serve"};
    // The second argument is the default data folder, used when no --data is given.
    const auto defaults = parse_server_arguments(serve, "/home/u/.local/share/tovekin-server");
    ASSERT_TRUE(defaults) << defaults.error();
    EXPECT_EQ(defaults->listen.host, "127.0.0.1");
    EXPECT_EQ(defaults->listen.port, 8480);
    // The database URL is derived from the data folder: the folder after sqlite: and then
    // /tovekin.db. With --data /d below it becomes sqlite:/d/tovekin.db.
    EXPECT_EQ(defaults->database_url, "sqlite:/home/u/.local/share/tovekin-server/tovekin.db");
    EXPECT_EQ(defaults->web_dir, "dist/web");
    EXPECT_EQ(defaults->workers, DEFAULT_WORKERS);
    EXPECT_EQ(defaults->request_deadline_seconds, 30);
    EXPECT_EQ(defaults->uploads_per_day, 100);

    const std::vector<std::string_view> full = {"serve",    "--listen",
                                                "[::1]:0",  "--data",
                                                "/d",       "--workers",
                                                "0",        "--web",
                                                "w",        "--operator-token-file",
                                                "/t",       "--trusted-proxy",
                                                "10.0.0.1", "--trusted-proxy",
                                                "::1",      "--request-deadline",
                                                "3",        "--uploads-per-day",
                                                "7"};
    const auto options = parse_server_arguments(full, "/home");
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->listen.host, "::1");
    EXPECT_EQ(options->database_url, "sqlite:/d/tovekin.db");
    // Zero is a valid number of workers, unlike the zero refused further down for --http-threads,
    // --request-deadline and --uploads-per-day.
    EXPECT_EQ(options->workers, 0);
    EXPECT_EQ(options->operator_token_file, "/t");
    // A repeated --trusted-proxy adds to the list in the order given; it does not replace the
    // earlier value.
    EXPECT_EQ(options->trusted_proxies, (std::vector<std::string>{"10.0.0.1", "::1"}));
    EXPECT_EQ(options->request_deadline_seconds, 3);
    EXPECT_EQ(options->uploads_per_day, 7);

    // The field says holds a piece of the expected message, not all of it, so the wording around
    // it can change without breaking the test.
    struct Refused {
        std::vector<std::string_view> arguments;
        const char* says;
    };
    // Each command has its own set of options: --uploads-per-day and --listen are known to serve
    // but unknown to worker, and prove takes none. A number with trailing text, such as 2s, is
    // refused as a whole, not read as 2.
    const Refused refused[] = {
        {{}, "missing COMMAND"},
        {{"serv"}, "unknown command"},
        {{"serve", "--port", "1"}, "unknown option"},
        {{"serve", "--listen"}, "needs a value"},
        {{"serve", "--listen", "nowhere"}, "HOST:PORT"},
        {{"serve", "--workers", "-1"}, "--workers"},
        {{"serve", "--workers", "many"}, "--workers"},
        {{"serve", "--http-threads", "0"}, "--http-threads"},
        {{"serve", "--request-deadline", "0"}, "--request-deadline wants a number from 1"},
        {{"serve", "--request-deadline", "2s"}, "--request-deadline"},
        {{"serve", "--uploads-per-day", "0"}, "--uploads-per-day wants a number from 1"},
        {{"worker", "--uploads-per-day", "5"}, "unknown option"},
        {{"serve", "--database", "mysql://x"}, "--database"},
        {{"worker", "--listen", "127.0.0.1:1"}, "unknown option"},
        {{"prove", "--data", "x"}, "takes no options"},
    };
    for (const Refused& r : refused) {
        const auto read = parse_server_arguments(r.arguments, "/home");
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(r.says), std::string::npos) << read.error();
        // The message must stay on one line.
        EXPECT_EQ(read.error().find('\n'), std::string::npos);
    }
}

// take_rate returns nothing when the request may go ahead and the seconds to wait when it may not.
// The time is an argument, so the test moves the clock by passing larger numbers and never sleeps.
TEST(RateLimits, BucketsRefillAndSayHowLongToWait) {
    RateLimiter limiter;
    const RateLimit& accounts = RATE_LIMITS[size_t(RateRule::AccountCreation)];
    // Every call is at time 100.0, so nothing is refilled in between and the loop uses up exactly
    // the burst.
    for (int i = 0; i < int(accounts.burst); ++i)
        EXPECT_FALSE(take_rate(limiter, RateRule::AccountCreation, "1.2.3.4", 100.0));
    const std::optional<int64_t> wait =
        take_rate(limiter, RateRule::AccountCreation, "1.2.3.4", 100.0);
    ASSERT_TRUE(wait);
    // From an empty bucket one request needs 1 / per_second seconds, rounded up so that a client
    // waiting that long is not refused again. At 0.3 a second that would be 3.33, hence 4.
    EXPECT_EQ(*wait, int64_t(std::ceil(1 / accounts.per_second)));
    // Another address, another rule: buckets of their own.
    EXPECT_FALSE(take_rate(limiter, RateRule::AccountCreation, "1.2.3.5", 100.0));
    EXPECT_FALSE(take_rate(limiter, RateRule::Write, "1.2.3.4", 100.0));
    // Refilled once the wait is over.
    EXPECT_FALSE(take_rate(limiter, RateRule::AccountCreation, "1.2.3.4", 100.0 + double(*wait)));

    // A client reading twice a second for an hour is never refused.
    for (int i = 0; i < 7200; ++i)
        ASSERT_FALSE(take_rate(limiter, RateRule::Read, "poller", 1000.0 + i * 0.5)) << i;
}

// Both calls carry the generation the caller has read. The cache follows the newest one it has
// seen, so a caller that read an older one neither finds nor stores a page.
TEST(ListingCache, AnswersOnlyFromTheGenerationItsPagesWereMadeAt) {
    ListingCache cache;
    keep_listing(cache, 5, "new 1", "page of 5");
    struct Look {
        const char* what;
        int64_t generation;
        const char* key;
        std::optional<std::string> found;
    };
    // The order matters. The third look shows the cache generation 6, so the fourth finds nothing
    // although it repeats the first look exactly.
    const Look looks[] = {
        {"the same generation and key", 5, "new 1", "page of 5"},
        {"another key", 5, "top 1", std::nullopt},
        {"a newer generation", 6, "new 1", std::nullopt},
        {"back to the old one, read before the newer", 5, "new 1", std::nullopt},
    };
    for (const Look& look : looks)
        EXPECT_EQ(cached_listing(cache, look.generation, look.key), look.found) << look.what;
    // A page made at a generation read before the newest is not kept.
    keep_listing(cache, 5, "new 1", "page of 5");
    EXPECT_EQ(cached_listing(cache, 6, "new 1"), std::nullopt);
    // The same key can be filled again once the page comes from the current generation.
    keep_listing(cache, 6, "new 1", "page of 6");
    EXPECT_EQ(cached_listing(cache, 6, "new 1"), "page of 6");

    // Full, it keeps what it has and nothing more.
    for (size_t n = 0; n < LISTING_CACHE_PAGES + 5; ++n)
        keep_listing(cache, 6, "q " + std::to_string(n), "found " + std::to_string(n));
    // The page new 1 already takes one place, so only the first LISTING_CACHE_PAGES - 1 of the q
    // pages fit, and the one looked up below came too late. A full cache turns new pages away and
    // evicts nothing.
    EXPECT_EQ(cache.pages.size(), LISTING_CACHE_PAGES);
    EXPECT_EQ(cached_listing(cache, 6, "new 1"), "page of 6");
    EXPECT_EQ(cached_listing(cache, 6, "q " + std::to_string(LISTING_CACHE_PAGES)), std::nullopt);
}

TEST(Secrets, HashesTokensAndBase64) {
    // The SHA-256 standard's well-known example for abc, in lowercase hex.
    EXPECT_EQ(sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::optional<std::string> a = new_token(), b = new_token();
    // new_token can come back empty, so both are checked before they are read.
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // The lengths 0, 9, 2 and 3 cover empty input, whole groups of three bytes and a group that
    // needs padding: ab encodes as YWI=. The nine bytes end in a NUL, which must survive.
    for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n\0", 9),
                                     std::string("ab"), std::string("abc")})
        EXPECT_EQ(base64_decode(base64_encode(bytes)), bytes);
    // Base64 comes in groups of four characters, so three without padding are refused.
    EXPECT_FALSE(base64_decode("abc"));
    EXPECT_TRUE(same_secret("abc", "abc"));
    EXPECT_FALSE(same_secret("abc", "abd"));
    // A secret that is only a prefix of the other does not match.
    EXPECT_FALSE(same_secret("abc", "ab"));
}

// Writes each record with its own function, reads it back with the matching one and compares the
// whole, so a field missing on either side shows up as a difference.
TEST(ApiJson, RecordsReadBackAsWritten) {
    // The numbers all differ, so two of them swapped between writer and reader would be noticed.
    // The title has quotes, angle brackets and a non-ASCII letter to exercise escaping.
    LevelSummary summary{7,
                         "Tëst \"1\" <b>",
                         "ann",
                         UploadStatus::proven,
                         2,
                         "2027-01-02T10:00:00Z",
                         "2027-01-02T11:00:00Z",
                         3,
                         9,
                         "kitty",
                         4,
                         30,
                         12,
                         5,
                         1};
    EXPECT_EQ(level_summary_from_json(level_summary_json(summary)), summary);
    LevelDetail detail;
    detail.summary = summary;
    detail.proof = {120, 1, 5000, 0.25};
    detail.lint = {{1, 2, "a carrot inside a wall"}};
    detail.reason = "why";
    detail.pending = PendingVersion{3, UploadStatus::unproven, "budget"};
    EXPECT_EQ(level_detail_from_json(level_detail_json(detail)), detail);
    LevelPage page{{summary, summary}, 3};
    EXPECT_EQ(level_page_from_json(level_page_json(page)), page);
    // The first round had a next value; this one checks that a page without it reads back without
    // it too.
    page.next.reset();
    EXPECT_EQ(level_page_from_json(level_page_json(page)), page);
    // The second clear has no name, which must come back as absent and not as empty text.
    const std::vector<ClearRecord> clears = {{"kai", 99, "2027-01-02T10:00:00Z"},
                                             {std::nullopt, 120, "2027-01-02T10:00:01Z"}};
    EXPECT_EQ(clears_from_json(clears_json(clears)), clears);
    // Valid JSON that lacks the record's other fields is refused, not filled with defaults.
    EXPECT_FALSE(level_summary_from_json("{\"id\":1}"));
    EXPECT_FALSE(level_page_from_json("not json"));
    // Relies on the enumerators running from 0 without gaps; a status added together with its
    // count is then covered by itself.
    for (int i = 0; i < UPLOAD_STATUS_COUNT; ++i)
        EXPECT_EQ(upload_status_from_name(upload_status_name(UploadStatus(i))), UploadStatus(i));
    for (int i = 0; i < LEVEL_SORT_COUNT; ++i)
        EXPECT_EQ(level_sort_from_name(level_sort_name(LevelSort(i))), LevelSort(i));
    EXPECT_FALSE(level_sort_from_name("newest"));
}

}  // namespace
