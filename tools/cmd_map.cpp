// tovekin-tool map LEVEL OUT.png: the whole level at its start state, drawn by the game's
// own world drawing into a picture of the level's full pixel size.

#include <cstdio>
#include <string>

#include "commands.h"
#include "level/read_level.h"
#include "level_arg.h"
#include "raylib.h"
#include "render/assets.h"
#include "render/draw_world.h"
#include "sim/play_state.h"

namespace {

int fail(Error error) {
    std::fprintf(stderr, "error: %s\n", error_name(error));
    return 1;
}

// Draws into an off-screen texture of the level's size and saves it. Needs a display for
// the (hidden) window that carries the graphics context.
bool save_map(const PlayState& play, int width, int height, const std::string& out) {
    SetTraceLogLevel(LOG_ERROR);  // sounds load without an audio device: no warnings
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(64, 64, "tovekin-tool map");
    if (!IsWindowReady()) {
        std::fputs("error: no window for drawing (is there a display?)\n", stderr);
        return false;
    }
    static const Assets assets = load_assets();  // never released, as in the game
    const RenderTexture2D target = LoadRenderTexture(width, height);

    BeginTextureMode(target);
    ClearBackground(BLACK);
    Camera2D camera{};
    camera.zoom = 1;
    BeginMode2D(camera);
    draw_world(play, assets);
    EndMode2D();
    EndTextureMode();

    // Render textures are stored bottom row first.
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    const bool saved = image.data && ExportImage(image, out.c_str());
    if (!saved) std::fprintf(stderr, "error: could not write %s\n", out.c_str());
    UnloadImage(image);
    UnloadRenderTexture(target);
    CloseWindow();
    return saved;
}

}  // namespace

int run_map(ToolArgs args) {
    if (args.size() != 2) {
        return wrong_arguments("map");
    }
    const Result<std::string> bytes = level_arg_bytes(args[0]);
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
    return save_map(*play, width, height, std::string(args[1])) ? 0 : 1;
}
