#include "shell/community_list.h"

#include <utility>

#include "api/api_json.h"
#include "community/service_api.h"
#include "community/service_request.h"
#include "game/play_flow.h"
#include "shell/recorded_play.h"

namespace {

// Whether the call's answer is a success with `status`; otherwise the line that says why
// not goes to the list.
bool answered(CommunityList& list, const Result<NetResponse>& answer, int status) {
    if (!answer) {
        list.line = network_line(list.server, answer.error());
        return false;
    }
    if (answer->status != status) {
        list.line = refusal_line(*answer);
        return false;
    }
    return true;
}

void poll(NetCall& call, const auto& take) {
    if (!call_pending(call)) return;
    if (std::optional<Result<NetResponse>> answer = poll_call(call)) take(*answer);
}

std::string percent(int64_t part, int64_t whole) {
    return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

std::shared_ptr<CommunityList> community_list_for(const ShellOptions& options) {
    if (!options.server) return nullptr;
    auto list = std::make_shared<CommunityList>();
    list->server = *options.server;
    return list;
}

std::string listing_path(int64_t page_number) {
    return "/api/levels?sort=new&page=" + std::to_string(page_number);
}

std::string level_path(int64_t id, std::string_view what) {
    return "/api/levels/" + std::to_string(id) + "/" + std::string(what);
}

std::string clear_request_json(std::string_view replay) {
    return "{\"replay\":" + json_string(replay) + ",\"player\":null}";
}

std::string summary_line(const LevelSummary& s) {
    std::string line = s.title + " by " + s.author + " - " + s.character + ", " +
                       std::to_string(s.rows) + "x" + std::to_string(s.cols) + ", difficulty " +
                       std::to_string(s.difficulty) + ", " + std::to_string(s.plays) +
                       (s.plays == 1 ? " play, " : " plays, ");
    line += s.plays > 0 ? percent(s.clears, s.plays) + " cleared, " : "none cleared yet, ";
    line += std::to_string(s.likes) + (s.likes == 1 ? " like" : " likes");
    return line;
}

void toggle_community_list(CommunityList& list) {
    list.shown = !list.shown;
    if (list.shown) fetch_listing_page(list, list.page_number);
}

void fetch_listing_page(CommunityList& list, int64_t number) {
    cancel_call(list.listing);
    list.page_number = number;
    list.line = "asking " + list.server + " for its levels";
    list.listing = start_call(service_request(NetMethod::Get, list.server, listing_path(number)));
}

void move_community_cursor(CommunityList& list, bool right, bool left, bool down, bool up) {
    if (!list.page) return;
    const uint32_t rows = uint32_t(list.page->levels.size());
    if (down && list.cursor + 1 < rows) list.cursor += 1;
    if (up && list.cursor > 0) list.cursor -= 1;
    if (call_pending(list.listing)) return;
    if (right && list.page->next) {
        fetch_listing_page(list, *list.page->next);
    } else if (left && list.page_number > 1) {
        fetch_listing_page(list, list.page_number - 1);
    }
}

void choose_community_level(CommunityList& list, uint32_t row) {
    if (call_pending(list.file) || !list.page || row >= list.page->levels.size()) return;
    list.fetching = list.page->levels[row];
    list.line = "fetching " + list.fetching->title;
    list.file = start_call(
        service_request(NetMethod::Get, list.server, level_path(list.fetching->id, "file")));
}

void take_listing(CommunityList& list, const Result<NetResponse>& answer) {
    if (!answered(list, answer, 200)) return;
    std::optional<LevelPage> page = level_page_from_json(answer->body);
    if (!page) {
        list.line = "the server's list of levels could not be read";
        return;
    }
    list.page = std::move(*page);
    list.cursor = 0;
    list.line = list.page->levels.empty() ? "no community levels yet" : "";
}

void take_level_file(CommunityList& list, ShellState& shell, const Result<NetResponse>& answer) {
    std::optional<LevelSummary> level = std::exchange(list.fetching, std::nullopt);
    if (!level || !answered(list, answer, 200)) return;
    if (Result<void> started = play_level_file_bytes(shell.game, answer->body); !started) {
        list.line = level->title + " cannot be played: " + error_name(started.error());
        return;
    }
    // A level of its own: winning it comes back to the list instead of going on.
    shell.game.flow.stands_alone = true;
    list.line.clear();
    record_play_for(shell, RecordedFor::community_clear);
    list.play_count =
        start_call(service_request(NetMethod::Post, list.server, level_path(level->id, "plays")));
    list.playing = std::move(*level);
}

void take_play_count(CommunityList& list, const Result<NetResponse>& answer) {
    answered(list, answer, 204);
}

void take_clear(CommunityList& list, const Result<NetResponse>& answer) {
    if (!answered(list, answer, 201)) return;
    list.line = "clear verified by " + list.server;
}

void follow_community_calls(CommunityList& list, ShellState& shell) {
    poll(list.listing, [&](const Result<NetResponse>& a) { take_listing(list, a); });
    poll(list.file, [&](const Result<NetResponse>& a) { take_level_file(list, shell, a); });
    poll(list.play_count, [&](const Result<NetResponse>& a) { take_play_count(list, a); });
    poll(list.clear, [&](const Result<NetResponse>& a) { take_clear(list, a); });
}

void after_community_play_frame(CommunityList& list, ShellState& shell) {
    if (!list.playing) return;
    if (!shell.game.play) {
        list.playing.reset();
        return;
    }
    const std::optional<std::vector<ScriptRun>> won =
        take_winning_script_for(shell, RecordedFor::community_clear);
    if (!won) return;
    list.line = "sending your clear of " + list.playing->title;
    list.clear = start_call(service_request(NetMethod::Post, list.server,
                                            level_path(list.playing->id, "clears"), {},
                                            clear_request_json(format_replay_script(*won))));
}
