/*
 * Answers the HTTP routes from maps held in memory. The constructor registers the handlers, and
 * each one locks the mutex, logs its request and then reads or changes the maps; a test steers the
 * answers through the public fields and checks the maps and the log afterwards. An upload copies
 * the proof script into its level, and each answered look at that level moves the script on. Since
 * handlers run on the server's threads, a test that touches the fields while a request may be
 * running must hold the mutex.
 */
#pragma once
// A stand-in for the community service on 127.0.0.1, speaking its API as far as publish
// and get use it: authors with tokens, uploads that refuse a second copy of the same bytes,
// proofs that move on by one step each time a level is looked at, and any refusal a test
// asks for. In memory, one lock over everything.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "local_servers.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class FakeService {
  public:
    struct Level {
        std::string author_token;
        std::string title;
        std::string text;
        std::optional<std::string> replay;
        std::vector<std::string> statuses;  // what each look shows next; the last one stays
        std::string reason;
        int versions = 1;
        bool pending = false;  // a new version being proven: shown as "pending"
    };
    // An answer sent exactly as given: the body need not be JSON, and the Retry-After header is
    // sent only when retry_after is set.
    struct Refusal {
        int status;
        std::string body;
        std::optional<int> retry_after;
    };

    // Not recursive: the private helpers run with it held and must not lock it, and count() must
    // not be called by code that holds it.
    std::mutex mutex;
    std::map<std::string, std::string> authors;  // token -> name
    std::map<int64_t, Level> levels;
    std::vector<std::string> requests;  // "METHOD PATH", in order
    // Used up by one upload, new or update, and only once that upload's token has been accepted.
    std::optional<Refusal> refuse_next_upload;
    // Copied into a level when it is uploaded, so a change here reaches later uploads only. Must
    // not be empty, because the first entry is the status in the upload's answer.
    std::vector<std::string> proof_steps{"queued", "proving", "proven"};
    std::string proof_reason;
    std::optional<std::string> file_override;  // sent instead of a level's bytes
    int busy_looks = 0;  // looks at a level answered 429 before the next is answered

    FakeService() {
        httplib::Server& http = server_.http;
        http.Post("/api/authors", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock(mutex);
            requests.push_back("POST /api/authors");
            const auto body = nlohmann::json::parse(in.body, nullptr, false);
            const std::string name = body.value("name", "");
            // The map is keyed by token, so a taken name has to be searched for among the values.
            for (const auto& [token, taken] : authors) {
                if (taken == name) return refuse(out, 409, "NameTaken");
            }
            // Authors are not removed by the handlers, so the count gives a fresh number: the
            // first author gets "token-1", and the answer below then gives 1 as its author number.
            const std::string token = "token-" + std::to_string(authors.size() + 1);
            authors[token] = name;
            out.status = 201;
            out.set_content(
                nlohmann::json{{"author", authors.size()}, {"name", name}, {"token", token}}.dump(),
                "application/json");
        });
        http.Post("/api/levels", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock(mutex);
            requests.push_back("POST /api/levels");
            if (!upload_allowed(in, out)) return;
            const auto body = nlohmann::json::parse(in.body);
            // Compares with the present text of all levels, whoever owns them, byte for byte. The
            // answer carries the id of the level found, which a client can name. Updates skip this
            // check.
            for (const auto& [id, level] : levels) {
                if (level.text == body["level"].get<std::string>()) {
                    out.status = 409;
                    out.set_content(nlohmann::json{{"error", "DuplicateLevel"}, {"id", id}}.dump(),
                                    "application/json");
                    return;
                }
            }
            // Ids start at 1 and no handler erases a level, so size + 1 is free.
            const int64_t id = int64_t(levels.size()) + 1;
            Level& level = levels[id];
            level.author_token = token_of(in);
            take_upload(level, body);
            accepted(out, id, level);
        });
        http.Put(R"(/api/levels/(\d+))",
                 [this](const httplib::Request& in, httplib::Response& out) {
                     const std::lock_guard lock(mutex);
                     const int64_t id = std::stoll(in.matches[1]);
                     requests.push_back("PUT /api/levels/" + std::to_string(id));
                     if (!upload_allowed(in, out)) return;
                     const auto found = levels.find(id);
                     if (found == levels.end()) return refuse(out, 404, "NotFound");
                     // An unknown id has been answered 404 by now, so 403 means that the level
                     // exists but belongs to another token.
                     if (found->second.author_token != token_of(in))
                         return refuse(out, 403, "Forbidden");
                     take_upload(found->second, nlohmann::json::parse(in.body));
                     // The first update makes this version 2. From then on looks report the proof
                     // under "pending", as nothing here clears the flag.
                     ++found->second.versions;
                     found->second.pending = true;
                     accepted(out, id, found->second);
                 });
        http.Get(R"(/api/levels/(\d+))",
                 [this](const httplib::Request& in, httplib::Response& out) {
                     const std::lock_guard lock(mutex);
                     const int64_t id = std::stoll(in.matches[1]);
                     requests.push_back("GET /api/levels/" + std::to_string(id));
                     if (busy_looks > 0) {
                         // A busy answer returns before the script is touched, so the proof does
                         // not move on, though the request is already in the log.
                         --busy_looks;
                         out.set_header("Retry-After", "1");
                         return refuse(out, 429, "RateLimited");
                     }
                     const auto found = levels.find(id);
                     // Someone else's level looks like one that does not exist, unlike in the PUT
                     // handler, which answers 403.
                     if (found == levels.end() || found->second.author_token != token_of(in)) {
                         return refuse(out, 404, "NotFound");
                     }
                     Level& level = found->second;
                     // The upload's answer showed the first step, so a look drops it before
                     // showing the next. With queued, proving, proven the first look shows
                     // proving, the second proven, and later ones stay there because the last
                     // entry is kept.
                     if (level.statuses.size() > 1) level.statuses.erase(level.statuses.begin());
                     nlohmann::json detail = {
                         {"id", id}, {"title", level.title}, {"version", level.versions}};
                     const nlohmann::json shown = {{"status", level.statuses.front()},
                                                   {"reason", level.reason}};
                     if (level.pending) {
                         detail["status"] = "proven";  // the version before stays listed
                         detail["pending"] = shown;
                         detail["pending"]["version"] = level.versions;
                     } else {
                         detail.update(shown);
                     }
                     out.set_content(detail.dump(), "application/json");
                 });
        // Needs no token. The pattern of the handler above does not catch this path, since httplib
        // matches a pattern against the whole path.
        http.Get(R"(/api/levels/(\d+)/file)", [this](const httplib::Request& in,
                                                     httplib::Response& out) {
            const std::lock_guard lock(mutex);
            const int64_t id = std::stoll(in.matches[1]);
            requests.push_back("GET /api/levels/" + std::to_string(id) + "/file");
            const auto found = levels.find(id);
            if (found == levels.end()) return refuse(out, 404, "NotFound");
            out.set_content(file_override.value_or(found->second.text), "application/json");
            out.set_header("Content-Disposition", "attachment; filename=\"level.json\"");
        });
    }
    void start() { server_.start(); }
    void stop() { server_.stop(); }
    std::string url() const { return server_.url(""); }

    int count(const std::string& request) {
        const std::lock_guard lock(mutex);
        int n = 0;
        // Compares whole entries, so "GET /api/levels/1" does not count requests for
        // "/api/levels/1/file".
        for (const std::string& each : requests)
            n += each == request;
        return n;
    }

  private:
    static std::string token_of(const httplib::Request& in) {
        const std::string header = in.get_header_value("Authorization");
        // "Bearer " is 7 characters long. Any other header, or none, gives an empty token.
        return header.starts_with("Bearer ") ? header.substr(7) : std::string();
    }
    static void refuse(httplib::Response& out, int status, const std::string& error) {
        out.status = status;
        out.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
    }
    // On false the answer is already written and the caller must just return. The token is checked
    // first, so an unknown author leaves a prepared refusal waiting for the next upload.
    bool upload_allowed(const httplib::Request& in, httplib::Response& out) {
        if (!authors.contains(token_of(in))) {
            refuse(out, 401, "Unauthorized");
            return false;
        }
        if (refuse_next_upload) {
            out.status = refuse_next_upload->status;
            out.set_content(refuse_next_upload->body, "application/json");
            if (refuse_next_upload->retry_after) {
                out.set_header("Retry-After", std::to_string(*refuse_next_upload->retry_after));
            }
            refuse_next_upload.reset();
            return false;
        }
        return true;
    }
    void take_upload(Level& level, const nlohmann::json& body) {
        level.title = body["title"].get<std::string>();
        level.text = body["level"].get<std::string>();
        // The body must have a "replay" key even without a replay, as reading a missing key of a
        // const json is not allowed. A null drops the replay of the version before.
        if (body["replay"].is_string()) {
            level.replay = body["replay"].get<std::string>();
        } else {
            level.replay.reset();
        }
        level.statuses = proof_steps;
        level.reason = proof_reason;
    }
    // Call only after take_upload, which fills the statuses that front() reads.
    static void accepted(httplib::Response& out, int64_t id, const Level& level) {
        out.status = 202;
        out.set_content(nlohmann::json{{"id", id}, {"status", level.statuses.front()}}.dump(),
                        "application/json");
    }

    // Declared last so that it is destroyed first, while the mutex and maps its handlers use still
    // exist.
    LocalServer server_;
};
