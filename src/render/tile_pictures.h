#pragma once
// The embedded PNG picture of each tile kind. The tree kinds show the dirt pictures.

#include <array>
#include <span>

#include "level/level.h"
#include "raylib.h"

std::span<const unsigned char> tile_picture_png(TileKind kind);

// Each tile picture as a texture of its own, indexed by TileKind, for the tests and tools
// that look at single tiles; the game draws tiles from the atlas (Assets::tile_atlas) only.
// Needs the window.
std::array<Texture2D, TILE_KIND_COUNT> load_tile_textures();
