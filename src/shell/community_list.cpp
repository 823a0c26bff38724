/*
 * Runs the list of levels on a community server: it keeps the query, page and cursor, and starts
 * network calls that are polled later instead of waited for. Input changes the query and starts a
 * listing call, or picks a row and starts a file call. follow_community_calls hands each finished
 * answer to its take function, which updates the list or starts the level. While such a level is
 * played, after_community_play_frame watches for a win to send and for the end of the play, which
 * makes a refresh due. Results and failures share the one text line.
 */
#include "shell/community_list.h"

#include <algorithm>
#include <utility>

#include "api/api_json.h"
#include "api/percent_encoding.h"
#include "community/service_api.h"
#include "community/service_request.h"
#include "files/utf8.h"
#include "game/play_flow.h"
#include "level/keywords.h"
#include "shell/community_list_layout.h"
#include "shell/level_select_layout.h"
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

// Hands the answer to `take` once there is one; an idle call or one still under way does nothing,
// so this can run at any time.
void poll(NetCall& call, const auto& take) {
    if (!call_pending(call)) return;
    if (std::optional<Result<NetResponse>> answer = poll_call(call)) take(*answer);
}

// Rounds to the nearest whole percent in integers: 2 of 3 is (200 + 1) / 3 = 67. `whole` must not
// be zero.
std::string percent(int64_t part, int64_t whole) {
    return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

struct SortLabel {
    LevelSort sort;
    const char* label;
};
constexpr SortLabel SORT_LABELS[LEVEL_SORT_COUNT] = {
    {LevelSort::newest, "new"},   {LevelSort::top, "top"},      {LevelSort::plays, "most played"},
    {LevelSort::easy, "easiest"}, {LevelSort::hard, "hardest"},
};

// Asks for the query's page; `refresh` keeps the cursor's level and the line when it comes.
void fetch_listing(CommunityList& list, bool refresh) {
    // An older listing call may still be under way for another query; dropping it keeps its answer
    // from replacing the page asked for now.
    cancel_call(list.listing);
    // The query sent below already holds the typed search, so a countdown still running would only
    // ask for the same page twice.
    list.search_wait = 0;
    list.refreshing = refresh;
    if (!refresh) list.line = "asking " + list.server + " for its levels";
    list.listing =
        start_call(service_request(NetMethod::Get, list.server, listing_path(list.query)));
}

bool narrowed(const ListingQuery& query) {
    return !query.search.empty() || query.character.has_value();
}

// The cursor's row after a refresh: its level where the fresh page still has it, else the
// same place as far as the page reaches.
uint32_t row_after_refresh(const LevelPage& fresh, std::optional<int64_t> id, uint32_t cursor) {
    // With the cursor on row 4, its level gone and three levels on the fresh page, the result is
    // row 2.
    for (uint32_t i = 0; i < fresh.levels.size(); i++)
        if (id && fresh.levels[i].id == *id) return i;
    if (fresh.levels.empty()) return 0;
    return std::min(cursor, uint32_t(fresh.levels.size() - 1));
}

}  // namespace

// Without a server in the options there is no list at all, and callers get null.
std::shared_ptr<CommunityList> community_list_for(const ShellOptions& options) {
    if (!options.server) return nullptr;
    auto list = std::make_shared<CommunityList>();
    list->server = *options.server;
    return list;
}

std::string listing_path(const ListingQuery& query) {
    std::string path = "/api/levels?sort=" + std::string(level_sort_name(query.sort)) +
                       "&page=" + std::to_string(query.page);
    if (query.character) path += "&character=" + std::string(player_keyword(*query.character));
    // The search is free text, so it is encoded: a raw & in it would start another parameter.
    if (!query.search.empty()) path += "&q=" + percent_encoded(query.search);
    return path;
}

std::string level_path(int64_t id, std::string_view what) {
    return "/api/levels/" + std::to_string(id) + "/" + std::string(what);
}

// json_string supplies the quotes around the replay as well as the escaping. The player is sent as
// null.
std::string clear_request_json(std::string_view replay) {
    return "{\"replay\":" + json_string(replay) + ",\"player\":null}";
}

// Gives, for example, "Caves by someone - kitty, 20x80, difficulty 3, 4 plays, 75% cleared, 1
// like" for 3 clears. A level with no plays skips the percentage, which would divide by zero.
std::string summary_line(const LevelSummary& s) {
    std::string line = s.title + " by " + s.author + " - " + s.character + ", " +
                       std::to_string(s.rows) + "x" + std::to_string(s.cols) + ", difficulty " +
                       std::to_string(s.difficulty) + ", " + std::to_string(s.plays) +
                       (s.plays == 1 ? " play, " : " plays, ");
    line += s.plays > 0 ? percent(s.clears, s.plays) + " cleared, " : "none cleared yet, ";
    line += std::to_string(s.likes) + (s.likes == 1 ? " like" : " likes");
    return line;
}

const char* sort_label(LevelSort sort) {
    for (const SortLabel& s : SORT_LABELS)
        if (s.sort == sort) return s.label;
    return "";
}

const char* character_label(std::optional<PlayerKind> character) {
    return character ? player_keyword(*character) : "all";
}

// Showing the list asks again for the page it was on. Hiding it cancels nothing, so an answer can
// still arrive while it is hidden.
void toggle_community_list(CommunityList& list) {
    list.shown = !list.shown;
    if (list.shown) fetch_listing_page(list, list.query.page);
}

void fetch_listing_page(CommunityList& list, int64_t number) {
    list.query.page = number;
    fetch_listing(list, false);
}

void refresh_listing(CommunityList& list) {
    fetch_listing(list, true);
}

// Adds the typed text first and then erases one character, so an erase in the same frame removes
// what was just typed. Both work on whole UTF-8 characters.
void edit_search(CommunityList& list, std::string_view typed, bool erase) {
    std::string& search = list.query.search;
    const std::string before = search;
    for (size_t at = 0; at < typed.size();) {
        size_t end = at + 1;
        while (end < typed.size() && is_utf8_continuation(typed[end]))
            end++;
        // A character that does not fit whole is dropped with all that follows it, so the limit
        // cannot cut one in half.
        if (search.size() + (end - at) > LEVEL_SEARCH_MAX_BYTES) break;
        search.append(typed.substr(at, end - at));
        at = end;
    }
    if (erase && !search.empty()) {
        // Steps back over continuation bytes to the character's first byte: "aé" is three bytes,
        // and `end` goes from 2 to 1, which leaves "a".
        size_t end = search.size() - 1;
        while (end > 0 && is_utf8_continuation(search[end]))
            end--;
        search.resize(end);
    }
    if (search == before) return;
    // The old page number may lie past the end of the new results. Each edit also restarts the
    // pause, so a run of keystrokes leads to one request.
    list.query.page = 1;
    list.search_wait = SEARCH_PAUSE_FRAMES;
}

void count_down_search(CommunityList& list) {
    if (list.search_wait == 0) return;
    if (--list.search_wait == 0) fetch_listing(list, false);
}

void next_listing_sort(CommunityList& list) {
    // Wraps from the last sort to the first, which relies on the sorts being numbered from 0
    // without gaps.
    list.query.sort = LevelSort((int(list.query.sort) + 1) % LEVEL_SORT_COUNT);
    fetch_listing_page(list, 1);
}

void next_character_filter(CommunityList& list) {
    std::optional<PlayerKind>& character = list.query.character;
    if (!character) {
        character = PlayerKind::nibly;
    } else if (*character == PlayerKind::nibly) {
        character = PlayerKind::kitty;
    } else {
        character.reset();
    }
    fetch_listing_page(list, 1);
}

void move_community_cursor(CommunityList& list, bool right, bool left, bool down, bool up) {
    if (!list.page) return;
    const uint32_t rows = uint32_t(list.page->levels.size());
    // Compared as cursor + 1 because rows - 1 would wrap round to a huge number on an empty page.
    if (down && list.cursor + 1 < rows) list.cursor += 1;
    if (up && list.cursor > 0) list.cursor -= 1;
    // The cursor may move while a page is on its way, but pages may not turn: the query already
    // names the new page while `next` still belongs to the old one.
    if (call_pending(list.listing)) return;
    if (right && list.page->next) {
        fetch_listing_page(list, *list.page->next);
    } else if (left && list.query.page > 1) {
        fetch_listing_page(list, list.query.page - 1);
    }
}

// Fetches one file at a time; a choice made while another is under way is ignored. The level's
// summary is kept aside because the page may be replaced before the file arrives.
void choose_community_level(CommunityList& list, uint32_t row) {
    if (call_pending(list.file) || !list.page || row >= list.page->levels.size()) return;
    list.fetching = list.page->levels[row];
    list.line = "fetching " + list.fetching->title;
    list.file = start_call(
        service_request(NetMethod::Get, list.server, level_path(list.fetching->id, "file")));
}

void update_community_list(CommunityList& list, const SelectInput& input) {
    const float w = input.width, h = input.height;
    const auto clicked = [&](Rectangle box) {
        return input.mouse_pressed && box_hovered(box, input.mouse);
    };
    edit_search(list, input.typed, input.erase);
    if (input.next_sort || clicked(community_sort_rect(w, h))) next_listing_sort(list);
    if (input.next_character || clicked(community_character_rect(w, h))) {
        next_character_filter(list);
    }
    // Comes after the sort and filter, which fetch at once and clear the countdown, so a frame
    // with both an edit and a new sort sends one listing request.
    count_down_search(list);

    const InputFrame& keys = input.keys;
    move_community_cursor(list, is_pressed(keys, Key::right), is_pressed(keys, Key::left),
                          is_pressed(keys, Key::down), is_pressed(keys, Key::up));
    if (!list.page) return;
    const std::optional<uint32_t> chosen =
        chosen_row(uint32_t(list.page->levels.size()), list.cursor, input.mouse, input.mouse_down,
                   is_pressed(keys, Key::enter), w, h);
    if (!chosen) return;
    list.cursor = *chosen;
    choose_community_level(list, *chosen);
}

// A failed or unreadable answer changes just the line and leaves the page and cursor as they were.
// A refresh leaves the line alone, so a message such as a verified clear stays on screen.
void take_listing(CommunityList& list, const Result<NetResponse>& answer) {
    const bool refresh = std::exchange(list.refreshing, false);
    if (!answered(list, answer, 200)) return;
    std::optional<LevelPage> page = level_page_from_json(answer->body);
    if (!page) {
        list.line = "the server's list of levels could not be read";
        return;
    }
    if (refresh) {
        std::optional<int64_t> id;
        if (list.page && list.cursor < list.page->levels.size()) {
            id = list.page->levels[list.cursor].id;
        }
        // The row is worked out while the old page's level id is at hand and before the fresh page
        // is moved away.
        list.cursor = row_after_refresh(*page, id, list.cursor);
        list.page = std::move(*page);
        return;
    }
    list.page = std::move(*page);
    list.cursor = 0;
    if (!list.page->levels.empty()) {
        list.line.clear();
    } else {
        list.line = narrowed(list.query) ? "no level matches" : "no community levels yet";
    }
}

void take_level_file(CommunityList& list, ShellState& shell, const Result<NetResponse>& answer) {
    // Emptied before the answer is looked at, so a failed fetch leaves no level behind.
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
    // The play is reported only after the file has started as a level, so one that cannot be
    // played does not count.
    list.play_count =
        start_call(service_request(NetMethod::Post, list.server, level_path(level->id, "plays")));
    list.playing = std::move(*level);
}

void take_play_count(CommunityList& list, const Result<NetResponse>& answer) {
    // Called for its failure line alone; a success changes nothing.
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
    // Waits for both reports to be answered, so that the fresh page can show the new play and
    // clear counts.
    if (list.refresh_due && !call_pending(list.play_count) && !call_pending(list.clear)) {
        list.refresh_due = false;
        refresh_listing(list);
    }
}

// Does nothing unless a level from this list is being played. A win is picked up while the play
// still exists; once it is gone, the level is forgotten and the list refreshed.
void after_community_play_frame(CommunityList& list, ShellState& shell) {
    if (!list.playing) return;
    if (!shell.game.play) {
        list.playing.reset();
        list.refresh_due = true;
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
