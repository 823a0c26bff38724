#include "odd_levels.h"

#include <cstdint>
#include <utility>

#include "level/level_file.h"
#include "level/write_level.h"

namespace {

constexpr uint16_t FAR = 65535;
constexpr uint16_t BIG = 1820;  // the largest grid whose pixels fit in 16 bits

// A small level with a floor, a ledge, something of every sort and a start line:
//   row 8   ....RRRR............
//   row 10  .S..k.....c.......Z.
//   row 11  grass all along
Level base_level() {
    Level level;
    level.tiles.assign(12, TileRow(20, TileKind::air));
    level.tiles[11].assign(20, TileKind::grass);
    for (int col = 4; col < 8; ++col)
        level.tiles[8][col] = TileKind::rock;
    level.start = {10, 1};
    level.finish = {{10, 18}};
    level.carrots = {{10, 4}};
    level.enemies = {{{10, 10}, EnemyKind::crawler}, {{7, 6}, EnemyKind::turret}};
    level.start_dialogue = {{"A strange place.", GridPos{10, 1}}};
    level.finish_dialogue = {{"Made it.", std::nullopt}};
    level.timed_spawns = {{1, {{2, 12}, EnemyKind::flyer}}};
    return level;
}

Level with_tiles(std::vector<TileRow> tiles) {
    Level level = base_level();
    level.tiles = std::move(tiles);
    return level;
}

// Every kind of enemy on `cell`.
void add_every_kind(Level& level, GridPos cell) {
    for (int k = 0; k < ENEMY_KIND_COUNT; ++k)
        level.enemies.push_back({cell, EnemyKind(k)});
}

Level things_outside() {
    Level level = base_level();
    for (const GridPos cell : {GridPos{FAR, FAR}, GridPos{FAR, 3}, GridPos{5, FAR}, GridPos{12, 20},
                               GridPos{11, 25}, GridPos{40, 2}}) {
        level.carrots.push_back(cell);
        level.finish.push_back(cell);
        add_every_kind(level, cell);
        level.timed_spawns.push_back({0, {cell, EnemyKind::boss}});
    }
    level.start_dialogue.push_back({"Who said that?", GridPos{FAR, FAR}});
    return level;
}

Level start_far_away() {
    Level level = base_level();
    level.start = {FAR, FAR};
    level.start_dialogue = {{"Where am I?", GridPos{FAR, FAR}}};
    return level;
}

// 1820 rows as wide as row 0, 1820 cells; most rows are empty (grass in play) so that the
// file stays small. Everything stands near the far corner.
Level grid_1820() {
    std::vector<TileRow> tiles(BIG);
    tiles[0].assign(BIG, TileKind::air);
    tiles[BIG - 2].assign(BIG, TileKind::air);
    tiles[BIG - 1].assign(BIG, TileKind::grass);
    Level level = with_tiles(std::move(tiles));
    const uint16_t row = BIG - 2;
    level.start = {row, BIG - 12};
    level.finish = {{row, BIG - 1}};
    level.carrots = {{row, BIG - 9}, {0, BIG - 1}};
    level.enemies = {{{row, BIG - 5}, EnemyKind::crawler},
                     {{row - 3, BIG - 8}, EnemyKind::flyer},
                     {{row, BIG - 1}, EnemyKind::turret},
                     {{0, BIG - 6}, EnemyKind::boss}};
    level.timed_spawns = {{0, {{row, BIG - 3}, EnemyKind::jumper}}};
    level.start_dialogue = {{"So far from home.", level.start}};
    return level;
}

Level timer_zero() {
    Level level = base_level();
    level.timer = 0;
    return level;
}

// 255 carrots on the start cell: more health than 8 bits hold once the start's 3 are added.
Level carrot_pile() {
    Level level = base_level();
    level.carrots.assign(255, level.start);
    return level;
}

// A level of exactly the largest size a file may have, a wide grid padded with spaces.
std::string one_mebibyte() {
    Level level = base_level();
    for (TileRow& row : level.tiles)
        row.resize(BIG, row[0]);
    const size_t row_bytes = BIG * sizeof("\"air\",") + 2;  // at most, with its comma
    const size_t rows = (MAX_LEVEL_FILE_BYTES - level_document(level).size()) / row_bytes;
    level.tiles.insert(level.tiles.begin(), rows, TileRow(BIG, TileKind::air));
    level.start.row = uint16_t(level.tiles.size() - 2);
    level.finish = {{level.start.row, 18}};
    level.carrots = {{level.start.row, 4}};
    level.enemies = {{{level.start.row, 10}, EnemyKind::crawler}};
    level.start_dialogue[0].source = level.start;
    std::string document = level_document(level);
    document.resize(MAX_LEVEL_FILE_BYTES, ' ');
    return document;
}

}  // namespace

std::vector<OddLevel> odd_levels() {
    std::vector<TileRow> ragged = base_level().tiles;
    for (size_t row = 1; row < ragged.size(); ++row)
        ragged[row].resize((row * 7) % 27, TileKind::grass);  // some longer than row 0
    std::vector<TileRow> empty_row = base_level().tiles;
    empty_row[9].clear();
    std::vector<TileRow> empty_first_row = base_level().tiles;
    empty_first_row[0].clear();

    return {
        {"no-rows", level_document(with_tiles({}))},
        {"only-empty-rows", level_document(with_tiles({{}, {}, {}}))},
        {"ragged-rows", level_document(with_tiles(ragged))},
        {"empty-row", level_document(with_tiles(empty_row))},
        {"empty-first-row", level_document(with_tiles(empty_first_row))},
        {"things-outside", level_document(things_outside())},
        {"start-far-away", level_document(start_far_away())},
        {"grid-1820", level_document(grid_1820())},
        {"timer-zero", level_document(timer_zero())},
        {"carrot-pile", level_document(carrot_pile())},
        {"one-mebibyte", one_mebibyte()},
    };
}
