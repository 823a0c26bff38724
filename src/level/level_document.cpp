/*
 * Writes a whole Level as one compact JSON object, its members in a fixed order, by appending to a
 * single string. level_document writes each key itself, apart from those put_json_placements
 * brings along, and leaves the values to the JSON writers or to the local element writers that
 * put_json_list calls per item. Members the reader lets a document leave out are written too, and
 * an absent timer or source goes out as null.
 */
#include "files/utf8.h"
#include "level/json_writer.h"
#include "level/write_level.h"

namespace {

// A text that is not UTF-8 cannot be a JSON string: it goes out as its byte values.
void put_text(std::string& out, std::string_view text) {
    if (is_valid_utf8(text)) {
        put_json_string(out, text);
        return;
    }
    out += '[';
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) out += ',';
        // The cast keeps byte 0xFF at 255; as a negative char it would become a huge unsigned
        // number, which the reader refuses as a byte.
        put_json_number(out, uint8_t(text[i]));
    }
    out += ']';
}

void put_dialogue_line(std::string& out, const DialogueLine& line) {
    out += "{\"text\":";
    put_text(out, line.text);
    out += ",\"source\":";
    if (line.source) {
        put_json_grid_pos(out, *line.source);
    } else {
        out += "null";
    }
    out += '}';
}

void put_timed_spawn(std::string& out, const TimedSpawn& timed) {
    out += "{\"seconds\":";
    put_json_number(out, timed.seconds);
    out += ",\"spawn\":";
    put_json_enemy_spawn(out, timed.spawn);
    out += '}';
}

}  // namespace

std::string level_document(const Level& level) {
    std::string out;
    size_t tile_count = 0;
    for (const TileRow& row : level.tiles)
        tile_count += row.size();
    // An estimate to spare regrowth, not a limit: "grass" takes 8 bytes with its quotes and comma,
    // longer keywords take more.
    out.reserve(512 + tile_count * 10);

    out += "{\"tiles\":";
    put_json_tiles(out, level.tiles);
    out += ",\"start\":";
    put_json_grid_pos(out, level.start);
    out += ",\"start_facing\":";
    put_json_string(out, facing_keyword(level.start_facing));
    put_json_placements(out, level.finish, level.carrots, level.enemies);
    out += ",\"start_dialogue\":";
    put_json_list(out, level.start_dialogue, put_dialogue_line);
    out += ",\"finish_dialogue\":";
    put_json_list(out, level.finish_dialogue, put_dialogue_line);
    out += ",\"is_final_level\":";
    out += level.is_final_level ? "true" : "false";
    out += ",\"player_type\":";
    put_json_string(out, player_keyword(level.player_type));
    out += ",\"timed_spawns\":";
    put_json_list(out, level.timed_spawns, put_timed_spawn);
    out += ",\"timer\":";
    if (level.timer) {
        put_json_number(out, *level.timer);
    } else {
        out += "null";
    }
    out += '}';
    return out;
}
