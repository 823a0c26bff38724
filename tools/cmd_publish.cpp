// tovekin-tool publish LEVEL --server URL [--title S] [--replay SCRIPT] [--name S]
// [--token-file F] [--no-wait]: uploads a level to a community service, or a new version of
// the one published before from the same file with the same author's token, and follows its
// proof until the service knows whether it is won.
//
// The author's token and the levels published with it are kept in the user's community
// record (community_store.h), or in F. The first upload to a server creates its author,
// named by --name or, on a terminal, as typed.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "commands.h"
#include "community/community_store.h"
#include "community/published_key.h"
#include "community/service_api.h"
#include "community/service_request.h"
#include "level_arg.h"
#include "level_report.h"
#include "platform/terminal_input.h"
#include "script_file.h"
#include "service_call.h"

namespace {

using namespace std::chrono_literals;

// How often the proof is looked at, and for how long at most: the service proves a level
// within minutes, and a person who cannot wait gives --no-wait.
constexpr auto POLL_EVERY = 500ms;
constexpr auto WAIT_AT_MOST = std::chrono::minutes(10);
constexpr int64_t BUSY_PAUSE_SECONDS = 2;  // when a busy server says not how long

struct PublishOptions {
    std::string_view level;
    std::string_view server;
    std::optional<std::string_view> title;
    std::optional<std::string_view> replay;
    std::optional<std::string_view> name;
    std::optional<std::string_view> token_file;
    bool wait = true;
};

std::optional<PublishOptions> parse_options(ToolArgs args) {
    PublishOptions options;
    bool have_level = false;
    bool have_server = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < args.size();
        const auto take = [&](std::optional<std::string_view>& into) {
            if (!has_value || into) return false;
            into = args[++i];
            return true;
        };
        if (arg == "--server" && has_value && !have_server) {
            options.server = args[++i];
            have_server = true;
        } else if (arg == "--title") {
            if (!take(options.title)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!take(options.replay)) return std::nullopt;
        } else if (arg == "--name") {
            if (!take(options.name)) return std::nullopt;
        } else if (arg == "--token-file") {
            if (!take(options.token_file)) return std::nullopt;
        } else if (arg == "--no-wait") {
            options.wait = false;
        } else if (arg.starts_with("-") || have_level) {
            return std::nullopt;
        } else {
            options.level = arg;
            have_level = true;
        }
    }
    if (!have_level || !have_server) return std::nullopt;
    return options;
}

void say(const std::string& line) {
    std::fprintf(stderr, "publish: %s\n", line.c_str());
}

// The key under which the level is remembered: "@N", or the file's absolute path with its
// links followed, so that the same file is found by any of its names.
std::string level_key(std::string_view arg) {
    if (catalogue_index(arg)) return std::string(arg);
    return published_file_key(arg);
}

// The title when none is given: the file's name without its extension, "level N" for a
// built-in level.
std::string default_title(std::string_view arg) {
    if (const std::optional<size_t> index = catalogue_index(arg)) {
        return "level " + std::to_string(*index);
    }
    const std::u8string stem =
        std::filesystem::path(std::u8string(arg.begin(), arg.end())).stem().u8string();
    return std::string(stem.begin(), stem.end());
}

std::optional<std::string> author_name(const PublishOptions& options, const std::string& server) {
    if (options.name) return std::string(*options.name);
    if (!stdin_is_terminal()) {
        say("no author on " + server + " yet: give --name NAME to create one");
        return std::nullopt;
    }
    std::fprintf(stderr, "publish: the author's name on %s: ", server.c_str());
    std::string name;
    if (!std::getline(std::cin, name) || name.empty()) {
        say("no name given");
        return std::nullopt;
    }
    return name;
}

// Creates the author on the server and keeps its token in the record at once, so that a
// failed upload after it does not lose the author.
bool create_author(const PublishOptions& options, const std::string& server,
                   CommunityRecord& record, const std::string& place) {
    const std::optional<std::string> name = author_name(options, server);
    if (!name) return false;
    const Result<NetResponse> answer =
        call_service(NetMethod::Post, server, "/api/authors", {}, author_request_json(*name));
    if (!answer) {
        say(network_line(server, answer.error()));
        return false;
    }
    if (answer->status != 201) {
        say("the author was refused: " + refusal_line(*answer));
        return false;
    }
    std::optional<NewAuthor> author = new_author_from_json(answer->body);
    if (!author) {
        say("the server's answer names no author and token");
        return false;
    }
    ServerAccount& account = account_for(record, server);
    account.author = author->author;
    account.name = std::move(author->name);
    account.token = std::move(author->token);
    account.levels.clear();
    if (Result<void> saved = save_community_record(place, record); !saved) {
        say("cannot keep the author's token in " + place + ": " + error_name(saved.error()));
        return false;
    }
    say("created the author " + account.name + " on " + server);
    return true;
}

void print_state(const UploadState& state) {
    // The reason belongs to a proof that ended without a win.
    const bool why =
        !state.reason.empty() && !upload_in_progress(state) && state.status != "proven";
    std::printf("level %lld: %s%s%s\n", (long long)state.id, state.status.c_str(), why ? ": " : "",
                why ? state.reason.c_str() : "");
    std::fflush(stdout);
}

// Looks at the proof until it ends or the wait runs out; the exit status.
int follow_proof(const std::string& server, const std::string& token, UploadState state) {
    const auto give_up = std::chrono::steady_clock::now() + WAIT_AT_MOST;
    const std::string path = "/api/levels/" + std::to_string(state.id);
    while (upload_in_progress(state)) {
        auto pause = std::chrono::steady_clock::duration(POLL_EVERY);
        const Result<NetResponse> answer = call_service(NetMethod::Get, server, path, token);
        if (!answer) {
            say("level " + std::to_string(state.id) + " is uploaded, but its proof cannot be " +
                "followed: " + network_line(server, answer.error()));
            return 1;
        }
        if (answer->status == 429 || answer->status == 503) {
            // Busy for a while (too many looks, or its database restarting): look later.
            pause = std::chrono::seconds(answer->retry_after_seconds.value_or(BUSY_PAUSE_SECONDS));
        } else if (answer->status != 200) {
            say("cannot follow the proof: " + refusal_line(*answer));
            return 1;
        } else if (const std::optional<UploadState> now = upload_progress_from_json(answer->body)) {
            if (now->status != state.status) print_state(*now);
            state = *now;
            if (!upload_in_progress(state)) break;
        } else {
            say("the server's answer names no status");
            return 1;
        }
        if (std::chrono::steady_clock::now() + pause > give_up) {
            say("still " + state.status + " after " +
                std::to_string(std::chrono::minutes(WAIT_AT_MOST).count()) + " minutes");
            return 0;
        }
        std::this_thread::sleep_for(pause);
    }
    // Uploaded either way; a level that is not proven is not listed.
    return state.status == "proven" ? 0 : 1;
}

}  // namespace

int run_publish(ToolArgs args) {
    const std::optional<PublishOptions> options = parse_options(args);
    if (!options) return wrong_arguments("publish");
    const std::optional<std::string> server = server_arg("publish", options->server);
    if (!server) return 1;
    if (!token_may_go_to(*server)) {
        // The author's token would cross the network readable by anyone on the way.
        say("the author's token goes only to https:// servers or to this machine, not to " +
            *server);
        return 1;
    }

    // The level and its replay are read here first: what the game refuses needs no trip.
    const auto level = read_level_arg(options->level);
    if (!level) {
        std::fprintf(stderr, "%s\n", level.error().c_str());
        return 1;
    }
    const Result<std::string> text = level_arg_bytes(options->level);
    if (!text) return fail(text.error());
    std::optional<std::string> replay;
    if (options->replay) {
        replay = read_script_file("publish", *options->replay);
        if (!replay || !parse_script_file("publish", *options->replay, *replay)) return 1;
    }

    const Result<std::string> place = community_place(options->token_file);
    if (!place) {
        say("no user data folder for the author's token: give --token-file FILE");
        return 1;
    }
    Result<CommunityRecord> record = load_community_record(*place);
    if (!record) {
        say("cannot read " + *place + ": " + error_name(record.error()));
        return 1;
    }
    const ServerAccount* found = find_account(*record, *server);
    if (!found || found->token.empty()) {
        // Whether the token can be kept is known before an author is made that would be lost.
        if (Result<void> writable = save_community_record(*place, *record); !writable) {
            say("cannot keep the author's token in " + *place + ": " +
                error_name(writable.error()));
            return 1;
        }
        if (!create_author(*options, *server, *record, *place)) return 1;
    }
    ServerAccount& account = account_for(*record, *server);

    const std::string key = level_key(options->level);
    const std::string body = upload_request_json(
        options->title ? std::string(*options->title) : default_title(options->level), *text,
        replay);
    std::optional<int64_t> earlier = published_id(account, key);
    Result<NetResponse> answer = std::unexpected(Error::Unexpected);
    if (earlier) {
        answer = call_service(NetMethod::Put, *server, "/api/levels/" + std::to_string(*earlier),
                              account.token, body);
        // Removed on the server since: published anew.
        if (answer && answer->status == 404) earlier.reset();
    }
    if (!earlier)
        answer = call_service(NetMethod::Post, *server, "/api/levels", account.token, body);
    if (!answer) {
        say(network_line(*server, answer.error()));
        return 1;
    }
    if (answer->status != 202 && answer->status != 200 && answer->status != 201) {
        say("refused: " + refusal_line(*answer));
        return 1;
    }
    const std::optional<UploadState> state = upload_state_from_json(answer->body);
    if (!state) {
        say("the server's answer names no level and status");
        return 1;
    }
    remember_published(account, key, state->id);
    if (Result<void> saved = save_community_record(*place, *record); !saved) {
        say("cannot remember level " + std::to_string(state->id) + " in " + *place + ": " +
            error_name(saved.error()));
    }
    if (earlier) say("a new version of level " + std::to_string(state->id));
    print_state(*state);
    if (!options->wait) return 0;
    return follow_proof(*server, account.token, *state);
}
