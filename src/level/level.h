#pragma once
// The level document: what a level file holds once read. Plain data; the reader is
// level/read_level.h and the writer level/write_level.h.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int TILE_SIZE = 36;

enum class TileKind : uint8_t {
    air,
    grass,
    grass_bottom_left,
    grass_bottom_right,
    grass_top_left,
    grass_top_right,
    grass_thorn_top,
    dirt,
    dirt_bottom_left,
    dirt_bottom_right,
    dirt_top_left,
    dirt_top_right,
    tree,
    tree_bottom_left,
    tree_bottom_right,
    tree_top_left,
    tree_top_right,
    wood,
    wood_bottom_left,
    wood_bottom_right,
    wood_top_left,
    wood_top_right,
    rock,
    rock_bottom_left,
    rock_bottom_right,
    rock_top_left,
    rock_top_right,
    rock_spike_top,
    nibly_1_left,
    nibly_1_right,
    nibly_2_left,
    nibly_2_right,
    nibly_3_left,
    nibly_3_right,
    usagi,
    enemy,
};
// Kinds are numbered from 0 without gaps: the last one gives the count.
constexpr int TILE_KIND_COUNT = int(TileKind::enemy) + 1;

enum class EnemyKind : uint8_t {
    crawler,
    armored_crawler,
    jumper,
    armored_jumper,
    flyer,
    armored_flyer,
    aggressive_flyer,
    turret,
    boss,
};
// Kinds are numbered from 0 without gaps: the last one gives the count.
constexpr int ENEMY_KIND_COUNT = int(EnemyKind::boss) + 1;

enum class Facing : uint8_t { left, right };
enum class PlayerKind : uint8_t { nibly, kitty };

// A grid cell, counted from the top-left cell. Cells order row by row, left to right.
struct GridPos {
    uint16_t row = 0;
    uint16_t col = 0;
    friend auto operator<=>(const GridPos&, const GridPos&) = default;
};
// Rows or columns a GridPos can name: numbers 0 to 65,535.
constexpr size_t GRID_POS_LIMIT = size_t(UINT16_MAX) + 1;

struct EnemySpawn {
    GridPos pos;
    EnemyKind type = EnemyKind::crawler;
    friend bool operator==(const EnemySpawn&, const EnemySpawn&) = default;
};

struct DialogueLine {
    std::string text;  // bytes, not necessarily UTF-8; may hold NUL
    std::optional<GridPos> source;
    friend bool operator==(const DialogueLine&, const DialogueLine&) = default;
};

struct TimedSpawn {
    uint16_t seconds = 0;
    EnemySpawn spawn;
    friend bool operator==(const TimedSpawn&, const TimedSpawn&) = default;
};

using TileRow = std::vector<TileKind>;

struct Level {
    std::vector<TileRow> tiles;  // tiles[row][col]; rows may differ in length
    GridPos start;
    Facing start_facing = Facing::right;
    std::vector<GridPos> finish;
    std::vector<GridPos> carrots;
    std::vector<EnemySpawn> enemies;
    std::vector<DialogueLine> start_dialogue;
    std::vector<DialogueLine> finish_dialogue;
    bool is_final_level = false;
    PlayerKind player_type = PlayerKind::nibly;
    std::vector<TimedSpawn> timed_spawns;
    std::optional<uint16_t> timer;  // seconds; absent: no countdown
    friend bool operator==(const Level&, const Level&) = default;
};

// A level as read from a document. Its containers own all of its storage, so releasing
// it releases everything at once.
using ParsedLevel = Level;

// Keywords of the enumerations, indexed by ordinal.
const char* tile_keyword(TileKind kind);
const char* enemy_keyword(EnemyKind kind);
const char* facing_keyword(Facing facing);
const char* player_keyword(PlayerKind kind);
