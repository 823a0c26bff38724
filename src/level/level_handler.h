#pragma once
// The level schema applied to the JSON parser's events, one at a time in document order:
// each value is checked against what its position allows and stored at once, and the
// first violation stops the parse with its error kind (the parser tells where).

#include <rapidjson/rapidjson.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "level/keywords.h"
#include "level/level.h"

// The parse's own vocabulary, scoped so that its short names stay out of every includer.
namespace level_schema {

// What the value at a position of the document must be.
enum class Shape : uint8_t {
    // records (JSON objects)
    level,
    grid_pos,
    enemy_spawn,
    dialogue_line,
    timed_spawn,
    // lists (JSON arrays)
    tiles,
    tile_row,
    grid_pos_list,
    enemy_list,
    dialogue_list,
    timed_list,
    text_bytes,
    // single values
    tile,
    facing,
    player,
    enemy_kind,
    u16,
    byte,
    timer,   // u16 or null
    source,  // grid_pos or null
    text,    // string or text_bytes
    flag,
};

// Where a value goes; which member is meant follows from the Shape beside it.
union Target {
    Level* level;
    GridPos* grid_pos;
    EnemySpawn* enemy_spawn;
    DialogueLine* dialogue_line;
    TimedSpawn* timed_spawn;
    std::vector<TileRow>* tiles;
    TileRow* tile_row;
    std::vector<GridPos>* grid_pos_list;
    std::vector<EnemySpawn>* enemy_list;
    std::vector<DialogueLine>* dialogue_list;
    std::vector<TimedSpawn>* timed_list;
    std::string* bytes;
    uint16_t* u16;
    std::optional<uint16_t>* timer;
    std::optional<GridPos>* source;
    bool* flag;
    Facing* facing;
    PlayerKind* player;
    EnemyKind* enemy_kind;
};

struct Slot {
    Shape shape;
    Target target;
};

// An open object or array.
struct Frame {
    Shape shape;
    Target target;
    uint16_t seen_keys = 0;  // objects: one bit per key of the record
    Slot member{};           // objects: the value slot of the last key
};

}  // namespace level_schema

class LevelHandler {
  public:
    // The parser's events; false stops the parse.
    bool Null();
    bool Bool(bool value);
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
    bool String(const char* text, rapidjson::SizeType length, bool) {
        // Most strings of a document are tiles in a row: that case first, and inline.
        if (RAPIDJSON_LIKELY(open_row_ != nullptr)) {
            const int tile = find_tile_keyword({text, length});
            if (tile >= 0) {
                open_row_->push_back(TileKind(tile));
                return true;
            }
        }
        return any_string({text, length});
    }
    bool StartObject();
    bool Key(const char* text, rapidjson::SizeType length, bool copy);
    bool EndObject(rapidjson::SizeType member_count);
    bool StartArray();
    bool EndArray(rapidjson::SizeType element_count);
    // Numbers always come as their text.
    bool Int(int) { return fail(Error::Unexpected); }
    bool Uint(unsigned) { return fail(Error::Unexpected); }
    bool Int64(int64_t) { return fail(Error::Unexpected); }
    bool Uint64(uint64_t) { return fail(Error::Unexpected); }
    bool Double(double) { return fail(Error::Unexpected); }

    bool failed() const { return error_.has_value(); }
    Error error() const { return *error_; }
    Level take_level() { return std::move(level_); }

    // Made-up JSON that brings a fresh parser to the nesting of the open objects and arrays,
    // just after a value; its events are ignored. For going on after the parser stopped.
    std::string nesting_prefix();

  private:
    using Shape = level_schema::Shape;
    using Target = level_schema::Target;
    using Slot = level_schema::Slot;
    using Frame = level_schema::Frame;

    bool any_string(std::string_view text);
    bool fail(Error error);
    bool fail_string(Error error, std::string_view text);
    Slot current_slot();
    bool inside_list() const;
    Target add_element();
    std::optional<bool> take_scalar(const Slot& slot, std::string_view text);
    bool take_enum(const Slot& slot, std::string_view text);
    bool take_number(const Slot& slot, std::string_view text);
    bool skipping() {
        if (RAPIDJSON_LIKELY(events_to_skip_ == 0)) return false;
        --events_to_skip_;
        return true;
    }

    Level level_;
    std::array<Frame, 8> frames_{};  // the schema nests five deep at most
    size_t depth_ = 0;
    size_t events_to_skip_ = 0;
    TileRow* open_row_ = nullptr;  // the innermost frame's row, while it is a row
    std::optional<Error> error_;
};
