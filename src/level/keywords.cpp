#include "level/level.h"

namespace {

constexpr const char* TILE_KEYWORDS[TILE_KIND_COUNT] = {
    "air",
    "grass",
    "grass_bottom_left",
    "grass_bottom_right",
    "grass_top_left",
    "grass_top_right",
    "grass_thorn_top",
    "dirt",
    "dirt_bottom_left",
    "dirt_bottom_right",
    "dirt_top_left",
    "dirt_top_right",
    "tree",
    "tree_bottom_left",
    "tree_bottom_right",
    "tree_top_left",
    "tree_top_right",
    "wood",
    "wood_bottom_left",
    "wood_bottom_right",
    "wood_top_left",
    "wood_top_right",
    "rock",
    "rock_bottom_left",
    "rock_bottom_right",
    "rock_top_left",
    "rock_top_right",
    "rock_spike_top",
    "nibly_1_left",
    "nibly_1_right",
    "nibly_2_left",
    "nibly_2_right",
    "nibly_3_left",
    "nibly_3_right",
    "usagi",
    "enemy",
};

constexpr const char* ENEMY_KEYWORDS[ENEMY_KIND_COUNT] = {
    "crawler",       "armored_crawler",  "jumper", "armored_jumper", "flyer",
    "armored_flyer", "aggressive_flyer", "turret", "boss",
};

}  // namespace

const char* tile_keyword(TileKind kind) {
    return TILE_KEYWORDS[static_cast<int>(kind)];
}
const char* enemy_keyword(EnemyKind kind) {
    return ENEMY_KEYWORDS[static_cast<int>(kind)];
}
const char* facing_keyword(Facing facing) {
    return facing == Facing::left ? "left" : "right";
}
const char* player_keyword(PlayerKind kind) {
    return kind == PlayerKind::kitty ? "kitty" : "nibly";
}
