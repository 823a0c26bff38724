#pragma once
// The frame loop's own state: the editor of the edit-and-play mode, if it runs, which level
// is in play, if any, how its play is going around the simulation (pause, quit, the ending,
// what comes next), and the level select cursor.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/ops/editor_state.h"
#include "level/level.h"
#include "sim/play_state.h"

struct CommunityList;  // with --server: the level select's community list

// What the level-end or pause screen asked for, carried out at the end of the frame.
enum class PendingAction : uint8_t { retry, next_level, level_select };

// The play of a level apart from the simulation; starts afresh with every (re)start.
struct PlayFlow {
    bool final_level = false;   // winning it shows the ending instead of the victory screen
    bool stands_alone = false;  // a level of its own: every way out but retry leaves it
    bool paused = false;
    bool can_pause = true;  // false once the ending has begun
    bool quit_requested = false;
    bool ending_shown = false;  // the ending picture has replaced the darkened level
    uint8_t fade_alpha = 0;     // black laid over the level, then over the ending picture
    std::optional<PendingAction> pending_action;
};

// The screen of a frame: the play screen while a level is in play, else the editor while it
// runs, else the level select.
struct ShellState {
    // Started with a path: the level being edited, from start-up until Tab leaves the editor.
    std::optional<EditorState> editor;
    std::optional<ParsedLevel> level;  // present together with play
    std::optional<PlayState> play;
    PlayFlow flow;  // of the level in play
    uint32_t level_index = 0;
    uint32_t select_cursor = 0;
    std::shared_ptr<CommunityList> community;  // started with --server
    std::string community_server;              // --server, a normal_server_url; empty without it
    // While a level plays from the editor's F5 from its start: the keys held in each frame so
    // far, kept as the author's own win when it is won (Shift+F5's plays are not recorded).
    std::optional<std::vector<uint16_t>> here_frames;
};

// While the editor runs, a close request of the window is dropped: it neither ends the
// program nor waits for the game that follows.
inline bool honours_close_request(const ShellState& shell) {
    return !shell.editor;
}
