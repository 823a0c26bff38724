// tovekin-tool map LEVEL OUT.png [--route SCRIPT]: the whole level at its start state, drawn
// by the game's own world drawing into a picture of the level's full pixel size; with a
// route, the way the player goes when the script is played is drawn over it.

#include <cstdio>
#include <optional>
#include <string>

#include "author/level_map.h"
#include "author/route_trace.h"
#include "commands.h"
#include "level/read_level.h"
#include "level_arg.h"
#include "raylib.h"
#include "script_file.h"
#include "sim/play_state.h"

namespace {

// Draws into an off-screen texture of the level's size and saves it. Needs a display for
// the (hidden) window that carries the graphics context.
bool save_map(const PlayState& play, const RouteTrace* route, int width, int height,
              const std::string& out) {
    SetTraceLogLevel(LOG_ERROR);  // sounds load without an audio device: no warnings
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(64, 64, "tovekin-tool map");
    if (!IsWindowReady()) {
        std::fputs("error: no window for drawing (is there a display?)\n", stderr);
        return false;
    }
    Image image = draw_level_map(play, route, width, height);
    const bool saved = image.data && ExportImage(image, out.c_str());
    if (!saved) std::fprintf(stderr, "error: could not write %s\n", out.c_str());
    UnloadImage(image);
    CloseWindow();
    return saved;
}

}  // namespace

int run_map(ToolArgs args) {
    std::optional<std::string_view> route_script;
    std::vector<std::string_view> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--route" && i + 1 < args.size() && !route_script) {
            route_script = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return wrong_arguments("map");
    const std::string_view level_arg = positional[0];

    std::optional<RouteTrace> route;
    if (route_script) {
        const auto script = load_script("map", *route_script);
        if (!script) return 2;
        const Result<LevelArg> level = read_level_for_play(level_arg);
        if (!level) return fail(level.error());
        Result<RouteTrace> traced = trace_route(level->level, level->index, *script);
        if (!traced) return fail(traced.error());
        route = std::move(*traced);
    }
    const Result<std::string> bytes = level_arg_bytes(level_arg);
    if (!bytes) return fail(bytes.error());
    const Result<ParsedLevel> level = read_level(*bytes);
    if (!level) return fail(level.error());
    if (level->tiles.empty() || level->tiles[0].empty()) {
        std::fputs("error: the level has no cells to draw\n", stderr);
        return 1;
    }
    const Result<PlayState> play = build_play_state(*level);
    if (!play) return fail(play.error());

    const int width = int(level->tiles[0].size()) * TILE_SIZE;
    const int height = int(level->tiles.size()) * TILE_SIZE;
    return save_map(*play, route ? &*route : nullptr, width, height, std::string(positional[1]))
               ? 0
               : 1;
}
