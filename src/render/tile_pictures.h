#pragma once
// The embedded PNG picture of each tile kind. The tree kinds show the dirt pictures.

#include <span>

#include "level/level.h"

std::span<const unsigned char> tile_picture_png(TileKind kind);
