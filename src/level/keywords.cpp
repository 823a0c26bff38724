/*
 * Turns enumeration values into keywords by using the ordinal as a table index, unchecked, so only
 * declared enumerators may be passed.
 */
#include "level/keywords.h"

const char* tile_keyword(TileKind kind) {
    return TILE_KEYWORDS[static_cast<int>(kind)];
}
const char* enemy_keyword(EnemyKind kind) {
    return ENEMY_KEYWORDS[static_cast<int>(kind)];
}
const char* facing_keyword(Facing facing) {
    return FACING_KEYWORDS[static_cast<int>(facing)];
}
const char* player_keyword(PlayerKind kind) {
    return PLAYER_KEYWORDS[static_cast<int>(kind)];
}
