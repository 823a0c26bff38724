#pragma once
// The frame loop's own state: the game, the editor of the edit-and-play mode, if it runs,
// and the level select's community list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devices/device_memory.h"
#include "editor/ops/editor_state.h"
#include "game/game_state.h"
#include "level/level.h"
#include "sim/play_state.h"

struct CommunityList;  // with --server: the level select's community list

// What a play is recorded for: a clear of a community level, the author's own win with F5
// (Shift+F5's plays are not recorded), the level the page handed over.
enum class RecordedFor : uint8_t { community_clear, own_win, page };

// The screen of a frame: the play screen while a level is in play, else the editor while it
// runs, else the level select.
struct ShellState {
    GameState game;
    // Started with a path: the level being edited, from start-up until Tab leaves the editor.
    std::optional<EditorState> editor;
    std::shared_ptr<CommunityList> community;  // started with --server
    std::string community_server;              // --server, a normal_server_url; empty without it
    DeviceMemory devices;  // the pad's and the fingers' last sample, the touch buttons with it
    // Who takes the script of a win of the play recorded in `game` (see recorded_play.h).
    std::optional<RecordedFor> recorded_for;
};

// While the editor runs, a close request of the window is dropped: it neither ends the
// program nor waits for the game that follows.
inline bool honours_close_request(const ShellState& shell) {
    return !shell.editor;
}
