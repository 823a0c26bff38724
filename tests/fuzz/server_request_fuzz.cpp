// The community server's request handler on arbitrary requests, without sockets: every
// answer must be a well-formed one (a status, nosniff, JSON for the API), and the
// database must stay consistent. The input is a request as text: "METHOD PATH?QUERY",
// header lines "Name: value", an empty line, then the body. "@TOKEN" in a header stands
// for a real author's token, "@OPERATOR" for the operator's.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "db/schema.h"
#include "service/secrets.h"
#include "service/service.h"

namespace {

// Turns the fuzzer's text into an HttpRequest, passes it to handle_request and aborts when the
// answer breaks a rule. One service, built on the first call with its own web folder and SQLite
// database, handles all inputs of the process. What a request stores therefore stays for later
// ones, and a failure may depend on the inputs before it. The two tokens are known here in plain
// form, so requests can carry them while the service is set up with their hashes.
constexpr std::string_view AUTHOR_TOKEN = "fuzz-author-token";
constexpr std::string_view OPERATOR_TOKEN = "fuzz-operator-token";

// Every call is an hour after the last, so the rate limits never hide a path.
double fuzz_clock() {
    static double now = 0;
    return now += 3600;
}
int64_t fuzz_unix() {
    // Wall-clock time stands still while fuzz_clock advances, so results do not depend on the day
    // of the run.
    return 1'800'000'000;
}

std::string& replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contained `from` would not
    // be expanded again. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it is: "%41b" gives "Ab",
        // while "%4" and "%zz" stay unchanged. The casts are needed because isxdigit is undefined
        // for negative char values.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

HttpRequest request_of(std::string_view input) {
    HttpRequest request;
    request.remote_address = "127.0.0.1";
    size_t end = input.find('\n');
    const std::string_view first = input.substr(0, end);
    const size_t space = first.find(' ');
    // A first line without a space is all method, and the path is then "/".
    request.method = first.substr(0, space);
    std::string_view target = space == std::string_view::npos ? "/" : first.substr(space + 1);
    // The target is split before decoding, so an escaped separator stays data: "/a%3Fb?x=1%262"
    // gives the path "/a?b" and x as "1&2".
    const size_t question = target.find('?');
    request.path = decoded(target.substr(0, question));
    if (question != std::string_view::npos) {
        std::string_view query = target.substr(question + 1);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            const size_t eq = pair.find('=');
            request.query.emplace_back(
                decoded(pair.substr(0, eq)),
                eq == std::string_view::npos ? "" : decoded(pair.substr(eq + 1)));
            // Needed to end the loop: npos + 1 wraps to 0, which would remove nothing and repeat
            // the last pair forever.
            if (amp == std::string_view::npos) break;
            query.remove_prefix(amp + 1);
        }
    }
    size_t at = end == std::string_view::npos ? input.size() : end + 1;
    while (at < input.size()) {
        end = input.find('\n', at);
        const std::string_view line =
            input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? input.size() : end + 1;
        // `at` is already past the empty line, so the body starts right after it.
        if (line.empty()) break;
        const size_t colon = line.find(':');
        std::string value(colon == std::string_view::npos ? "" : line.substr(colon + 1));
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        // Swapping in real tokens lets the fuzzer get past authentication without having to guess
        // them.
        replace_all(value, "@OPERATOR", OPERATOR_TOKEN);
        replace_all(value, "@TOKEN", AUTHOR_TOKEN);
        request.headers.emplace_back(line.substr(0, colon), value);
    }
    request.body = input.substr(std::min(at, input.size()));
    return request;
}

ServiceContext& context() {
    // Built once and never deleted, so it stays valid for every input until the process ends.
    static ServiceContext* made = [] {
        char pattern[] = "/tmp/tovekin-server-fuzz-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        std::filesystem::create_directories(dir + "/web/sub");
        std::ofstream(dir + "/web/index.html") << "<!doctype html>";
        std::ofstream(dir + "/web/sub/a.js") << "js";
        std::ofstream(dir + "/web/sub/a.js.br") << "br";
        // Lies beside the web root, not in it. Its text is the marker looked for in answers to
        // non-API paths.
        std::ofstream(dir + "/secret") << "outside";
        ServiceConfig config;
        config.database_url = "sqlite:" + dir + "/fuzz.db";
        config.web_root = dir + "/web";
        config.operator_token_hash = sha256_hex(OPERATOR_TOKEN);
        auto* service = new ServiceContext;
        init_service(*service, config);
        service->steady_seconds = fuzz_clock;
        service->unix_seconds = fuzz_unix;
        Result<Db> db = db_open(config.database_url);
        if (!db || !migrate_schema(*db)) std::abort();
        const std::string hash = sha256_hex(AUTHOR_TOKEN);
        // Holds a view of `hash`, which is why the hash has a variable that lives through the
        // insert.
        const std::array<DbValue, 1> token = {std::string_view(hash)};
        if (!db_exec(*db, "INSERT INTO authors (name, token_hash, created) VALUES ('fuzz', $1, 0)",
                     token))
            std::abort();
        return service;
    }();
    return *made;
}

bool has_header(const HttpResponse& response, std::string_view name, std::string_view value) {
    const std::optional<std::string_view> found = response_header(response, name);
    // The value must match exactly, so a missing header and one with extra parameters both give
    // false.
    return found && *found == value;
}

// Levels listed must have their listed version; hidden ones are never listed.
void check_consistent(ServiceContext& service) {
    Result<Db> db = db_open(service.config.database_url);
    if (!db) std::abort();
    // Counts levels whose current version has no 'proven' row: current_version 3 with version 3 in
    // any other status counts as one. Levels with a NULL current_version are exempt.
    Result<DbRows> broken = db_exec(
        *db,
        "SELECT COUNT(*) FROM levels l WHERE l.current_version IS NOT NULL AND NOT EXISTS"
        " (SELECT 1 FROM level_versions v WHERE v.level = l.id AND v.version = l.current_version"
        " AND v.status = 'proven')");
    if (!broken || db_integer(broken->rows.at(0), 0) != 0) std::abort();
    // SQLite returns one row for each broken reference, so an empty result means that there is
    // none.
    Result<DbRows> orphans = db_exec(*db, "PRAGMA foreign_key_check");
    if (!orphans || !orphans->rows.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ServiceContext& service = context();
    const HttpRequest request =
        request_of(std::string_view(reinterpret_cast<const char*>(data), size));
    const HttpResponse response = handle_request(service, request);
    if (response.status < 200 || response.status > 599) std::abort();
    if (!has_header(response, "X-Content-Type-Options", "nosniff")) std::abort();
    // No way out of the web root.
    if (!request.path.starts_with("/api/") && response.body.find("outside") != std::string::npos)
        std::abort();
    // HEAD is left out because its answers carry no body to check.
    if (request.path.starts_with("/api/") && response.status >= 400 && request.method != "HEAD") {
        if (!has_header(response, "Content-Type", "application/json")) std::abort();
        if (!response.body.starts_with("{\"error\":\"")) std::abort();
    }
    if (response.status == 500) std::abort();  // a fault of the service's own
    static int calls = 0;
    // Runs on calls 256, 512 and so on, since opening the database and scanning it for every input
    // would slow the fuzzing.
    if (++calls % 256 == 0) check_consistent(service);
    return 0;
}
