#pragma once
// The compact JSON the game writes, piece by piece: level documents (write_level.h) and
// the editor's copied pieces of a level. No spaces, keys in the caller's order.

#include <string>
#include <string_view>
#include <vector>

#include "level/level.h"

void put_json_number(std::string& out, unsigned value);
// A string, with the quote, the backslash and the control characters escaped.
void put_json_string(std::string& out, std::string_view text);
// {"row":R,"col":C}
void put_json_grid_pos(std::string& out, GridPos pos);
// {"pos":{...},"type":"kind"}
void put_json_enemy_spawn(std::string& out, const EnemySpawn& spawn);
// [["grass","air"],[...]]: the grid row by row.
void put_json_tiles(std::string& out, const std::vector<TileRow>& tiles);
// ,"finish":[...],"carrots":[...],"enemies":[...]: what stands on the cells, in the order
// both documents keep.
void put_json_placements(std::string& out, const std::vector<GridPos>& finish,
                         const std::vector<GridPos>& carrots,
                         const std::vector<EnemySpawn>& enemies);

// [a,b,...] with `put(out, item)` for each item.
template <typename T, typename Put>
void put_json_list(std::string& out, const std::vector<T>& items, Put put) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        put(out, items[i]);
    }
    out += ']';
}
