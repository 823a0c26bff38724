/*
 * Appends JSON fragments to a string the caller owns, which is the only state; nothing is cleared,
 * so fragments join up in the order of the calls. The number, string and position writers are the
 * bottom layer, and the spawn, tile and placement writers build on them, with put_json_list
 * setting the brackets and commas of the lists. Whether the fragments add up to a valid document
 * rests on the caller.
 */
#include "level/json_writer.h"

#include <charconv>
#include <cstdint>

#include "level/keywords.h"

void put_json_number(std::string& out, unsigned value) {
    // Ten digits at most, so to_chars cannot run out of room and its error code needs no look.
    char digits[12];  // up to 4294967295
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void put_json_string(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (uint8_t(c) < 0x20) {
                    out += "\\u00";
                    out += HEX[uint8_t(c) >> 4];
                    out += HEX[uint8_t(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void put_json_grid_pos(std::string& out, GridPos pos) {
    out += "{\"row\":";
    put_json_number(out, pos.row);
    out += ",\"col\":";
    put_json_number(out, pos.col);
    out += '}';
}

void put_json_enemy_spawn(std::string& out, const EnemySpawn& spawn) {
    out += "{\"pos\":";
    put_json_grid_pos(out, spawn.pos);
    out += ",\"type\":";
    put_json_string(out, enemy_keyword(spawn.type));
    out += '}';
}

void put_json_tiles(std::string& out, const std::vector<TileRow>& tiles) {
    put_json_list(out, tiles, [](std::string& o, const TileRow& row) {
        put_json_list(o, row, [](std::string& o2, TileKind tile) {
            put_json_string(o2, tile_keyword(tile));
        });
    });
}

// Begins with a comma, so the caller must already have written a member into the open object.
void put_json_placements(std::string& out, const std::vector<GridPos>& finish,
                         const std::vector<GridPos>& carrots,
                         const std::vector<EnemySpawn>& enemies) {
    out += ",\"finish\":";
    put_json_list(out, finish, put_json_grid_pos);
    out += ",\"carrots\":";
    put_json_list(out, carrots, put_json_grid_pos);
    out += ",\"enemies\":";
    put_json_list(out, enemies, put_json_enemy_spawn);
}
