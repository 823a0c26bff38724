#include "author/level_map.h"

#include "author/draw_route.h"
#include "render/assets.h"
#include "render/draw_world.h"

Image draw_level_map(const PlayState& play, const RouteTrace* route, int width, int height) {
    static const Assets assets = load_assets();  // never released, as in the game
    const RenderTexture2D target = LoadRenderTexture(width, height);

    BeginTextureMode(target);
    ClearBackground(BLACK);
    Camera2D camera{};
    camera.zoom = 1;
    BeginMode2D(camera);
    TileLayer tiles;  // the whole level in view: tile by tile if wider than a layer may be
    draw_world(play, assets, tiles);
    if (route) draw_route(*route);
    EndMode2D();
    EndTextureMode();

    // Render textures are stored bottom row first.
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    UnloadRenderTexture(target);
    unload_tile_layer(tiles);
    return image;
}
