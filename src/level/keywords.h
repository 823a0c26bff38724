#pragma once
// Finding an enumeration value by its keyword, byte for byte (case matters).

#include <string_view>

// The ordinal whose keyword is `text`, or -1.
int find_tile_keyword(std::string_view text);
int find_enemy_keyword(std::string_view text);
int find_facing_keyword(std::string_view text);
int find_player_keyword(std::string_view text);
