// tovekin-tool get ID --server URL [-o FILE] [--token-file F]: downloads a published
// level's canonical bytes. The author's token for the server goes along when there is one,
// so that an author also gets a level of theirs that is not listed yet.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "commands.h"
#include "community/community_store.h"
#include "community/service_api.h"
#include "community/service_request.h"
#include "files/save_file.h"
#include "level/read_level.h"
#include "service_call.h"

namespace {

struct GetOptions {
    int64_t id = 0;
    std::string_view server;
    std::optional<std::string_view> out;
    std::optional<std::string_view> token_file;
};

std::optional<int64_t> level_id(std::string_view text) {
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

std::optional<GetOptions> parse_options(ToolArgs args) {
    GetOptions options;
    bool have_id = false;
    bool have_server = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--server" && has_value && !have_server) {
            options.server = args[++i];
            have_server = true;
        } else if (arg == "-o" && has_value && !options.out) {
            options.out = args[++i];
        } else if (arg == "--token-file" && has_value && !options.token_file) {
            options.token_file = args[++i];
        } else if (arg.starts_with("-") || have_id) {
            return std::nullopt;
        } else if (const std::optional<int64_t> id = level_id(arg)) {
            options.id = *id;
            have_id = true;
        } else {
            return std::nullopt;
        }
    }
    if (!have_id || !have_server) return std::nullopt;
    return options;
}

void say(const std::string& line) {
    std::fprintf(stderr, "get: %s\n", line.c_str());
}

// The author's token for the server, when the record holds one and it may go there; none
// when there is no record, which is no reason not to download.
std::string token_for(const std::string& server, const GetOptions& options) {
    if (!token_may_go_to(server)) return {};
    const Result<std::string> place = community_place(options.token_file);
    if (!place) return {};
    const Result<CommunityRecord> record = load_community_record(*place);
    if (!record) return {};
    const ServerAccount* account = find_account(*record, server);
    return account ? account->token : std::string();
}

}  // namespace

int run_get(ToolArgs args) {
    const std::optional<GetOptions> options = parse_options(args);
    if (!options) return wrong_arguments("get");
    const std::optional<std::string> server = server_arg("get", options->server);
    if (!server) return 1;
    const std::string id = std::to_string(options->id);
    const Result<NetResponse> answer = call_service(
        NetMethod::Get, *server, "/api/levels/" + id + "/file", token_for(*server, *options));
    if (!answer) {
        say(network_line(*server, answer.error()));
        return 1;
    }
    if (answer->status == 404) {
        say("no level " + id + " on " + *server);
        return 1;
    }
    if (answer->status != 200) {
        say("refused: " + refusal_line(*answer));
        return 1;
    }
    // Only what the game reads is written: anything else is not a level, whatever sent it.
    if (Result<ParsedLevel> level = read_level(answer->body); !level) {
        say("the server sent level " + id +
            " in a form the game does not read: " + error_name(level.error()));
        return 1;
    }
    if (options->out) {
        if (Result<void> saved = save_file(std::string(*options->out), answer->body); !saved) {
            std::fprintf(stderr, "%.*s: error: %s\n", int(options->out->size()),
                         options->out->data(), error_name(saved.error()));
            return 1;
        }
        return 0;
    }
    const bool written =
        std::fwrite(answer->body.data(), 1, answer->body.size(), stdout) == answer->body.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
