#pragma once
// The route map of a proof: the whole level at its start state with the way the player
// goes when the replay is played, drawn as `tovekin-tool map --route` draws it, as PNG
// bytes in memory. Drawing needs a graphics context: a hidden window, opened on the first
// map (without a display, SDL's offscreen driver gives one).

#include <span>
#include <string>

#include "files/error.h"
#include "game/replay_script.h"
#include "level/level.h"

// The largest map side drawn, in pixels; a larger level has no map.
constexpr int MAX_ROUTE_MAP_SIDE = 8192;

// Opens the hidden window the maps are drawn in, once; false when there is none to be had.
bool open_map_window();

// The PNG bytes; empty when the level is too large for a map, or no window could be opened.
Result<std::string> route_map_png(const ParsedLevel& level, std::span<const ScriptRun> script);
