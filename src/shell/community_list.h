#pragma once
// The community list of the level select (with --server): a page of the server's levels,
// the one chosen fetched and played with the play screen, its start counted as a play and
// its win sent as a clear with the play's recorded input. Every request runs beside the
// frames (net_call.h) and is looked at once a frame; what went wrong is one line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_records.h"
#include "files/error.h"
#include "net/net_call.h"
#include "shell/shell_options.h"
#include "shell/shell_state.h"

struct CommunityList {
    std::string server;  // a normal_server_url
    bool shown = false;  // Tab on the level select shows it and hides it again
    int64_t page_number = 1;
    std::optional<LevelPage> page;  // once a listing has come
    uint32_t cursor = 0;
    std::string line;  // the last news or failure, shown under the list

    NetCall listing;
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
std::string listing_path(int64_t page_number);
std::string level_path(int64_t id, std::string_view what);  // "/api/levels/ID/WHAT"
std::string clear_request_json(std::string_view replay);

// One row of the list: title, author, character, size, difficulty, plays, clear rate and
// likes.
std::string summary_line(const LevelSummary& summary);

// Tab: shows the list, fetching page `page_number` afresh, or hides it.
void toggle_community_list(CommunityList& list);
// Fetches page `number` of the listing; the cursor goes to its first row when it comes.
void fetch_listing_page(CommunityList& list, int64_t number);
// The arrow keys on the list: up and down move the cursor over the page's rows, right and
// left go to the next and the previous page when there is one.
void move_community_cursor(CommunityList& list, bool right, bool left, bool down, bool up);
// Fetches row `row`'s level to play it, unless a level is being fetched already.
void choose_community_level(CommunityList& list, uint32_t row);

// What the answers do, each taken once it has come.
void take_listing(CommunityList& list, const Result<NetResponse>& answer);
// Puts the level in play, counts its start and records its play.
void take_level_file(CommunityList& list, ShellState& shell, const Result<NetResponse>& answer);
void take_play_count(CommunityList& list, const Result<NetResponse>& answer);
void take_clear(CommunityList& list, const Result<NetResponse>& answer);

// Once a frame, before the screen: the answers that have come.
void follow_community_calls(CommunityList& list, ShellState& shell);

// After the play's update: a win is sent as a clear once; a level left ends its play.
void after_community_play_frame(CommunityList& list, ShellState& shell);
