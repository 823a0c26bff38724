/*
 * Draws a level with its replay's route into PNG bytes, opening the window only after the size
 * check, the trace and the start state have succeeded. No map is an empty string, apart from an
 * error.
 */
#include "route_map.h"

#include "author/level_map.h"
#include "author/route_trace.h"
#include "raylib.h"
#include "sim/play_state.h"

bool open_map_window() {
    if (IsWindowReady()) return true;
    SetTraceLogLevel(LOG_NONE);  // raylib logs on stdout, which carries the child's answer
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(64, 64, "route map");
    return IsWindowReady();
}

Result<std::string> route_map_png(const ParsedLevel& level, std::span<const ScriptRun> script) {
    if (level.tiles.empty() || level.tiles[0].empty()) return std::string();
    // Multiplied in 64 bits, so the comparison sees the true size and the later casts to int lose
    // nothing.
    const int64_t width = int64_t(level.tiles[0].size()) * TILE_SIZE;
    const int64_t height = int64_t(level.tiles.size()) * TILE_SIZE;
    if (width > MAX_ROUTE_MAP_SIDE || height > MAX_ROUTE_MAP_SIDE) return std::string();
    Result<RouteTrace> route = trace_route(level, 0, script);
    if (!route) return std::unexpected(route.error());
    const Result<PlayState> play = build_play_state(level);
    if (!play) return std::unexpected(play.error());
    if (!open_map_window()) return std::string();

    Image image = draw_level_map(*play, &*route, int(width), int(height));
    std::string png;
    int size = 0;
    // The exported bytes are raylib's allocation: they are copied, then freed with MemFree. A
    // failed drawing or export leaves png empty.
    if (unsigned char* bytes = image.data ? ExportImageToMemory(image, ".png", &size) : nullptr) {
        png.assign(reinterpret_cast<const char*>(bytes), size_t(size));
        MemFree(bytes);
    }
    UnloadImage(image);
    return png;
}
