/*
 * Turns a level into compact JSON by appending to one string from left to right, with no spaces
 * between tokens. The top function writes the keys in a fixed order and hands each value to a
 * helper; helpers for records call those for their parts, and the list helper is given the one for
 * its elements. Each helper writes one complete value, so keys and separating commas are left to
 * its caller.
 */
#include <charconv>

#include "files/utf8.h"
#include "level/write_level.h"

namespace {

// Eight characters are enough for the values passed here, bytes and 16-bit fields, at most 65535.
// to_chars adds no terminating NUL, so the append goes by the end pointer.
void put_number(std::string& out, unsigned value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Bytes from 0x80 up are copied unchanged, so the result is valid JSON only for UTF-8 text;
// put_text checks that before it calls.
void put_string(std::string& out, std::string_view text) {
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

// A text that is not UTF-8 cannot be a JSON string: it goes out as its byte values.
void put_text(std::string& out, std::string_view text) {
    if (is_valid_utf8(text)) {
        put_string(out, text);
        return;
    }
    // The bytes FF 41 become [255,65]; the cast keeps FF from turning into a huge number.
    out += '[';
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) out += ',';
        put_number(out, uint8_t(text[i]));
    }
    out += ']';
}

void put_grid_pos(std::string& out, GridPos pos) {
    out += "{\"row\":";
    put_number(out, pos.row);
    out += ",\"col\":";
    put_number(out, pos.col);
    out += '}';
}

void put_enemy_spawn(std::string& out, const EnemySpawn& spawn) {
    out += "{\"pos\":";
    put_grid_pos(out, spawn.pos);
    out += ",\"type\":";
    put_string(out, enemy_keyword(spawn.type));
    out += '}';
}

void put_dialogue_line(std::string& out, const DialogueLine& line) {
    out += "{\"text\":";
    put_text(out, line.text);
    out += ",\"source\":";
    // The key is written even when there is no source; LevelHandler takes the null as absent.
    if (line.source) {
        put_grid_pos(out, *line.source);
    } else {
        out += "null";
    }
    out += '}';
}

void put_timed_spawn(std::string& out, const TimedSpawn& timed) {
    out += "{\"seconds\":";
    put_number(out, timed.seconds);
    out += ",\"spawn\":";
    put_enemy_spawn(out, timed.spawn);
    out += '}';
}

template <typename T, typename Put>
void put_list(std::string& out, const std::vector<T>& items, Put put) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        put(out, items[i]);
    }
    out += ']';
}

}  // namespace

std::string level_document(const Level& level) {
    std::string out;
    size_t tile_count = 0;
    for (const TileRow& row : level.tiles)
        tile_count += row.size();
    // Only an estimate to save regrowth: ten bytes a tile and 512 for the rest. The string still
    // grows if that falls short.
    out.reserve(512 + tile_count * 10);

    out += "{\"tiles\":";
    put_list(out, level.tiles, [](std::string& o, const TileRow& row) {
        put_list(o, row,
                 [](std::string& o2, TileKind tile) { put_string(o2, tile_keyword(tile)); });
    });
    out += ",\"start\":";
    put_grid_pos(out, level.start);
    out += ",\"start_facing\":";
    put_string(out, facing_keyword(level.start_facing));
    out += ",\"finish\":";
    put_list(out, level.finish, put_grid_pos);
    out += ",\"carrots\":";
    put_list(out, level.carrots, put_grid_pos);
    out += ",\"enemies\":";
    put_list(out, level.enemies, put_enemy_spawn);
    out += ",\"start_dialogue\":";
    put_list(out, level.start_dialogue, put_dialogue_line);
    out += ",\"finish_dialogue\":";
    put_list(out, level.finish_dialogue, put_dialogue_line);
    out += ",\"is_final_level\":";
    out += level.is_final_level ? "true" : "false";
    out += ",\"player_type\":";
    put_string(out, player_keyword(level.player_type));
    out += ",\"timed_spawns\":";
    put_list(out, level.timed_spawns, put_timed_spawn);
    out += ",\"timer\":";
    if (level.timer) {
        put_number(out, *level.timer);
    } else {
        out += "null";
    }
    out += '}';
    return out;
}
