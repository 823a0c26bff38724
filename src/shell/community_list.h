#pragma once
// The community list of the level select (with --server): a page of the server's levels,
// found by a search, in one of its orders, of one character or all; the one chosen fetched
// and played with the play screen, its start counted as a play and its win sent as a clear
// with the play's recorded input. Every request runs beside the frames (net_call.h) and is
// looked at once a frame; what went wrong is one line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_records.h"
#include "files/error.h"
#include "game/play_recording.h"
#include "level/level.h"
#include "net/net_call.h"
#include "shell/select_input.h"
#include "shell/shell_options.h"
#include "shell/shell_state.h"

// Which levels the list asks the server for.
struct ListingQuery {
    std::string search;  // in titles and authors' names; every level when empty
    LevelSort sort = LevelSort::newest;
    std::optional<PlayerKind> character;  // every character when absent
    int64_t page = 1;
    friend bool operator==(const ListingQuery&, const ListingQuery&) = default;
};

// Frames without typing before an edited search is asked for, so a word typed is one
// request rather than one a letter.
constexpr uint32_t SEARCH_PAUSE_FRAMES = 15;

struct CommunityList {
    std::string server;             // a normal_server_url
    bool shown = false;             // Tab on the level select shows it and hides it again
    ListingQuery query;             // of the page shown, or of the one on its way
    uint32_t search_wait = 0;       // frames left before the edited search is asked for
    std::optional<LevelPage> page;  // once a listing has come
    uint32_t cursor = 0;
    std::string line;  // the last news or failure, shown under the list

    NetCall listing;
    bool refreshing = false;   // the listing on its way is the shown page's fresh counts
    bool refresh_due = false;  // a play has ended: its page is asked again once its calls end
    NetCall file;
    std::optional<LevelSummary> fetching;  // the level whose file is on its way
    NetCall play_count;
    NetCall clear;

    // The community level in play, while it is; its play is recorded for the clear.
    std::optional<LevelSummary> playing;
};

// The list for the server of the command line, none without one.
std::shared_ptr<CommunityList> community_list_for(const ShellOptions& options);

// The requests' paths.
std::string listing_path(const ListingQuery& query);
std::string level_path(int64_t id, std::string_view what);  // "/api/levels/ID/WHAT"
std::string clear_request_json(std::string_view replay);

// One row of the list: title, author, character, size, difficulty, plays, clear rate and
// likes.
std::string summary_line(const LevelSummary& summary);

// What the sort and the character filter are called on the screen.
const char* sort_label(LevelSort sort);  // "new", "top", "most played", "easiest", "hardest"
const char* character_label(std::optional<PlayerKind> character);  // "all", "nibly", "kitty"

// Tab: shows the list, fetching its page afresh, or hides it.
void toggle_community_list(CommunityList& list);
// Fetches page `number` of the query; the cursor goes to its first row when it comes.
void fetch_listing_page(CommunityList& list, int64_t number);
// Asks the shown page again for its fresh counts; the cursor stays on its level.
void refresh_listing(CommunityList& list);

// The search field: `typed` added at its end (as far as the server's limit takes whole
// characters), then with `erase` its last character taken away. A changed search is asked
// for from its first page once SEARCH_PAUSE_FRAMES frames pass without a change.
void edit_search(CommunityList& list, std::string_view typed, bool erase);
// Once a frame: the pause after an edit runs out.
void count_down_search(CommunityList& list);
// The next sort (after "hardest" comes "new" again) and the next character filter (all,
// nibly, kitty, all): each fetched at once from its first page.
void next_listing_sort(CommunityList& list);
void next_character_filter(CommunityList& list);
// The arrow keys on the list: up and down move the cursor over the page's rows, right and
// left go to the next and the previous page when there is one.
void move_community_cursor(CommunityList& list, bool right, bool left, bool down, bool up);
// Fetches row `row`'s level to play it, unless a level is being fetched already.
void choose_community_level(CommunityList& list, uint32_t row);

// The list's update for one frame, before it is drawn: the search, the sort and the filter
// (keys, or a click on their boxes), the cursor and the pages, then a row chosen with Enter
// or the mouse as on the level select.
void update_community_list(CommunityList& list, const SelectInput& input);

// What the answers do, each taken once it has come.
void take_listing(CommunityList& list, const Result<NetResponse>& answer);
// Puts the level in play, counts its start and records its play.
void take_level_file(CommunityList& list, ShellState& shell, const Result<NetResponse>& answer);
void take_play_count(CommunityList& list, const Result<NetResponse>& answer);
void take_clear(CommunityList& list, const Result<NetResponse>& answer);

// Once a frame, before the screen: the answers that have come, and a page whose play has
// ended asked again once the play's count and clear have answered.
void follow_community_calls(CommunityList& list, ShellState& shell);

// After the play's update: a win is sent as a clear once; a level left ends its play, and
// the list shown again gets its fresh counts. A retry goes on recording, so the clear's
// replay is the play's whole input from the level's first frame, the lost tries included,
// which the server plays through as the game did.
void after_community_play_frame(CommunityList& list, ShellState& shell);
