/*
 * Builds a Level straight from the JSON parser's events. A stack of frames holds the open objects
 * and arrays; current_slot tells from the top frame which shape of value may come next and where
 * it goes, and each value event checks that shape before writing. Key picks the member that the
 * next value fills, and EndObject checks that no required key is absent. An event that returns
 * false stops the parse, with the reason left in error_. When parsing resumes from a later point,
 * nesting_prefix supplies made-up openings whose events are skipped, so the frames stay as they
 * were.
 */
#include "level/level_handler.h"

#include <array>
#include <cstring>
#include <span>

#include "level/number_text.h"

using namespace level_schema;

namespace {

// The level's members in the document's order: the key, whether it may be left out, and
// where its value goes.
struct LevelMember {
    std::string_view key;
    bool optional;
    // A function rather than an address: the table is constexpr, while the level to fill is known
    // only at run time.
    Slot (*slot)(Level& level);
};
constexpr LevelMember LEVEL_MEMBERS[] = {
    {"tiles", false,
     [](Level& l) {
         return Slot{Shape::tiles, {.tiles = &l.tiles}};
     }},
    {"start", false,
     [](Level& l) {
         return Slot{Shape::grid_pos, {.grid_pos = &l.start}};
     }},
    {"start_facing", true,
     [](Level& l) {
         return Slot{Shape::facing, {.facing = &l.start_facing}};
     }},
    {"finish", false,
     [](Level& l) {
         return Slot{Shape::grid_pos_list, {.grid_pos_list = &l.finish}};
     }},
    {"carrots", false,
     [](Level& l) {
         return Slot{Shape::grid_pos_list, {.grid_pos_list = &l.carrots}};
     }},
    {"enemies", false,
     [](Level& l) {
         return Slot{Shape::enemy_list, {.enemy_list = &l.enemies}};
     }},
    {"start_dialogue", false,
     [](Level& l) {
         return Slot{Shape::dialogue_list, {.dialogue_list = &l.start_dialogue}};
     }},
    {"finish_dialogue", true,
     [](Level& l) {
         return Slot{Shape::dialogue_list, {.dialogue_list = &l.finish_dialogue}};
     }},
    {"is_final_level", true,
     [](Level& l) {
         return Slot{Shape::flag, {.flag = &l.is_final_level}};
     }},
    {"player_type", false,
     [](Level& l) {
         return Slot{Shape::player, {.player = &l.player_type}};
     }},
    {"timed_spawns", false,
     [](Level& l) {
         return Slot{Shape::timed_list, {.timed_list = &l.timed_spawns}};
     }},
    {"timer", false,
     [](Level& l) {
         return Slot{Shape::timer, {.timer = &l.timer}};
     }},
};
static_assert(std::size(LEVEL_MEMBERS) <= 16, "a bit per member in a frame's seen keys");

constexpr auto LEVEL_KEYS = [] {
    std::array<std::string_view, std::size(LEVEL_MEMBERS)> keys{};
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = LEVEL_MEMBERS[i].key;
    return keys;
}();
// Bit i stands for row i of LEVEL_MEMBERS, the same numbering Key uses for seen_keys. Rows 2, 7
// and 8 are optional, which leaves 0xE7B of the twelve bits.
constexpr uint16_t LEVEL_REQUIRED = [] {
    uint16_t bits = 0;
    for (size_t i = 0; i < std::size(LEVEL_MEMBERS); ++i)
        if (!LEVEL_MEMBERS[i].optional) bits |= uint16_t(1u << i);
    return bits;
}();

// The other records have two members, both required.
constexpr std::array<std::string_view, 2> GRID_POS_KEYS = {"row", "col"};
constexpr std::array<std::string_view, 2> ENEMY_SPAWN_KEYS = {"pos", "type"};
constexpr std::array<std::string_view, 2> DIALOGUE_LINE_KEYS = {"text", "source"};
constexpr std::array<std::string_view, 2> TIMED_SPAWN_KEYS = {"seconds", "spawn"};
// One bit per key. The order of the names in these arrays also matters to member_slot, which takes
// key 0 for the first member and any other for the second.
constexpr uint16_t PAIR_REQUIRED = 0b11;

int find_key(std::span<const std::string_view> keys, std::string_view key) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return int(i);
    }
    return -1;
}

// Takes record shapes only: the default branch stands for timed_spawn, so a new kind of record
// needs its own case here and in member_slot.
int record_key(Shape record, std::string_view key) {
    switch (record) {
        case Shape::level:
            return find_key(LEVEL_KEYS, key);
        case Shape::grid_pos:
            return find_key(GRID_POS_KEYS, key);
        case Shape::enemy_spawn:
            return find_key(ENEMY_SPAWN_KEYS, key);
        case Shape::dialogue_line:
            return find_key(DIALOGUE_LINE_KEYS, key);
        default:
            return find_key(TIMED_SPAWN_KEYS, key);
    }
}

uint16_t required_keys(Shape record) {
    return record == Shape::level ? LEVEL_REQUIRED : PAIR_REQUIRED;
}

// The slot points into the level itself, so the value that follows the key is written in place and
// nothing is copied when the record closes.
Slot member_slot(const Frame& record, int key) {
    switch (record.shape) {
        case Shape::level:
            return LEVEL_MEMBERS[key].slot(*record.target.level);
        case Shape::grid_pos: {
            GridPos& pos = *record.target.grid_pos;
            return {Shape::u16, {.u16 = key == 0 ? &pos.row : &pos.col}};
        }
        case Shape::enemy_spawn: {
            EnemySpawn& spawn = *record.target.enemy_spawn;
            return key == 0 ? Slot{Shape::grid_pos, {.grid_pos = &spawn.pos}}
                            : Slot{Shape::enemy_kind, {.enemy_kind = &spawn.type}};
        }
        case Shape::dialogue_line: {
            DialogueLine& line = *record.target.dialogue_line;
            return key == 0 ? Slot{Shape::text, {.bytes = &line.text}}
                            : Slot{Shape::source, {.source = &line.source}};
        }
        default: {
            TimedSpawn& timed = *record.target.timed_spawn;
            return key == 0 ? Slot{Shape::u16, {.u16 = &timed.seconds}}
                            : Slot{Shape::enemy_spawn, {.enemy_spawn = &timed.spawn}};
        }
    }
}

// Relies on Shape declaring the record shapes before all others, with timed_spawn the last of
// them.
bool is_record(Shape shape) {
    return shape <= Shape::timed_spawn;
}

Shape element_shape(Shape list) {
    switch (list) {
        case Shape::tiles:
            return Shape::tile_row;
        case Shape::tile_row:
            return Shape::tile;
        case Shape::grid_pos_list:
            return Shape::grid_pos;
        case Shape::enemy_list:
            return Shape::enemy_spawn;
        case Shape::dialogue_list:
            return Shape::dialogue_line;
        case Shape::timed_list:
            return Shape::timed_spawn;
        default:
            // What is left is text_bytes, a text written as an array of numbers.
            return Shape::byte;
    }
}

// The parser decodes an escaped lone low surrogate (\udc00) into the three bytes of a
// surrogate code point, which valid UTF-8 never holds (raw ones fail encoding validation,
// and a lone high surrogate is refused by the parser itself). Such a string is not JSON.
bool has_lone_surrogate(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (uint8_t(text[i]) == 0xED && uint8_t(text[i + 1]) >= 0xA0) return true;
    }
    return false;
}

}  // namespace

// Returns false so that an event can record its error and stop the parser in one return statement.
bool LevelHandler::fail(Error error) {
    error_ = error;
    return false;
}

// A string that broke a rule may first have broken the syntax.
bool LevelHandler::fail_string(Error error, std::string_view text) {
    return fail(has_lone_surrogate(text) ? Error::SyntaxError : error);
}

bool LevelHandler::inside_list() const {
    // With no frame open the answer is false: the document's outermost value belongs to no list.
    return depth_ > 0 && !is_record(frames_[depth_ - 1].shape);
}

// Outside all frames the only value expected is the level itself. In a record it is the slot Key
// stored last; in a list it is the element's shape alone.
Slot LevelHandler::current_slot() {
    if (depth_ == 0) return {Shape::level, {.level = &level_}};
    const Frame& top = frames_[depth_ - 1];
    if (is_record(top.shape)) return top.member;
    // The target is empty because the element does not exist yet: add_element creates records and
    // rows, while tiles and bytes are pushed through the list's own frame.
    return {element_shape(top.shape), {}};
}

// A new last element of the innermost list, for a record or row about to be read into it.
Target LevelHandler::add_element() {
    // The pointer returned stays good while its frame is open: this list can only grow, and so
    // move its elements, once the new element has been closed and the list is the top frame again.
    const Frame& list = frames_[depth_ - 1];
    switch (list.shape) {
        case Shape::tiles: {
            // Rows are mostly as wide as the one before.
            std::vector<TileRow>& rows = *list.target.tiles;
            const size_t width = rows.empty() ? 0 : rows.back().size();
            TileRow& row = rows.emplace_back();
            row.reserve(width);
            return {.tile_row = &row};
        }
        case Shape::grid_pos_list:
            return {.grid_pos = &list.target.grid_pos_list->emplace_back()};
        case Shape::enemy_list:
            return {.enemy_spawn = &list.target.enemy_list->emplace_back()};
        case Shape::dialogue_list:
            return {.dialogue_line = &list.target.dialogue_list->emplace_back()};
        default:
            return {.timed_spawn = &list.target.timed_list->emplace_back()};
    }
}

bool LevelHandler::take_enum(const Slot& slot, std::string_view text) {
    int value = -1;
    unsigned count = 0;
    switch (slot.shape) {
        case Shape::tile:
            value = find_tile_keyword(text);
            count = TILE_KIND_COUNT;
            break;
        case Shape::facing:
            value = find_facing_keyword(text);
            count = std::size(FACING_KEYWORDS);
            break;
        case Shape::player:
            value = find_player_keyword(text);
            count = std::size(PLAYER_KEYWORDS);
            break;
        default:
            value = find_enemy_keyword(text);
            count = ENEMY_KIND_COUNT;
            break;
    }
    // Keywords go first, then a number is tried as the ordinal, with count - 1 as its limit. For a
    // facing, 1 gives right, while 2 leaves value at -1 and ends as InvalidEnumTag.
    if (value < 0 && has_integer_form(text)) {
        if (const Result<unsigned> ordinal = read_unsigned_text(text, count - 1))
            value = int(*ordinal);
    }
    if (value < 0) return fail_string(Error::InvalidEnumTag, text);

    switch (slot.shape) {
        case Shape::tile:
            // The slot of a tile has no target, so the tile goes to the row in the top frame.
            frames_[depth_ - 1].target.tile_row->push_back(TileKind(value));
            break;
        case Shape::facing:
            *slot.target.facing = Facing(value);
            break;
        case Shape::player:
            *slot.target.player = PlayerKind(value);
            break;
        default:
            *slot.target.enemy_kind = EnemyKind(value);
            break;
    }
    return true;
}

bool LevelHandler::take_number(const Slot& slot, std::string_view text) {
    const Result<unsigned> value =
        read_unsigned_text(text, slot.shape == Shape::byte ? 255 : 65535);
    if (!value) return fail_string(value.error(), text);
    switch (slot.shape) {
        case Shape::u16:
            *slot.target.u16 = uint16_t(*value);
            break;
        case Shape::timer:
            *slot.target.timer = uint16_t(*value);
            break;
        default:
            // As with tiles, the target is in the top frame: the text whose byte array is open.
            frames_[depth_ - 1].target.bytes->push_back(char(*value));
            break;
    }
    return true;
}

bool LevelHandler::Null() {
    if (skipping()) return true;
    // Nothing is written: a key comes at most once per record, so no earlier value could need
    // clearing.
    const Shape shape = current_slot().shape;
    // null means absent, which is how both start out
    return shape == Shape::timer || shape == Shape::source || fail(Error::UnexpectedToken);
}

bool LevelHandler::Bool(bool value) {
    if (skipping()) return true;
    const Slot slot = current_slot();
    if (slot.shape != Shape::flag) return fail(Error::UnexpectedToken);
    *slot.target.flag = value;
    return true;
}

// Enumerations and numbers read alike from a JSON number's text and from a string.
std::optional<bool> LevelHandler::take_scalar(const Slot& slot, std::string_view text) {
    switch (slot.shape) {
        case Shape::tile:
        case Shape::facing:
        case Shape::player:
        case Shape::enemy_kind:
            return take_enum(slot, text);
        case Shape::u16:
        case Shape::timer:
        case Shape::byte:
            return take_number(slot, text);
        default:
            // No answer is not the same as false: error_ has not been set, and the caller decides
            // whether the slot takes the value in some other way.
            return std::nullopt;
    }
}

// The number comes as its text, so form and range are judged by the same functions that read
// numbers given as strings, and "7" and 7 mean the same.
bool LevelHandler::RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (skipping()) return true;
    const Slot slot = current_slot();
    if (const std::optional<bool> taken = take_scalar(slot, {text, length})) return *taken;
    return fail(Error::UnexpectedToken);
}

bool LevelHandler::any_string(std::string_view value) {
    if (skipping()) return true;
    const Slot slot = current_slot();
    if (const std::optional<bool> taken = take_scalar(slot, value)) return *taken;
    // Scalars have been dealt with by now, so only a text may still take a string; one meant for a
    // list, a record or a flag is refused.
    if (slot.shape != Shape::text) return fail_string(Error::UnexpectedToken, value);
    if (has_lone_surrogate(value)) return fail(Error::SyntaxError);
    // Copies by length, so NUL bytes in the text are kept.
    slot.target.bytes->assign(value);
    return true;
}

bool LevelHandler::StartObject() {
    if (skipping()) return true;
    const Slot slot = current_slot();
    Shape record = slot.shape;
    Target target = slot.target;
    switch (slot.shape) {
        case Shape::level:
        case Shape::grid_pos:
        case Shape::enemy_spawn:
        case Shape::dialogue_line:
        case Shape::timed_spawn:
            // In a list the slot carried a shape but no target, so the element is made now.
            // Elsewhere the target already points at the member inside its parent.
            if (inside_list()) target = add_element();
            break;
        case Shape::source:
            record = Shape::grid_pos;
            // The source becomes present here, before its row and column are read; EndObject then
            // insists on both.
            target = {.grid_pos = &slot.target.source->emplace()};
            break;
        default:
            return fail(Error::UnexpectedToken);
    }
    // The shapes themselves bound the depth, so input cannot nest further: the deepest chain is
    // level, timed_list, timed_spawn, enemy_spawn, grid_pos, and frames_ needs room for those
    // five.
    frames_[depth_++] = Frame{record, target};
    return true;
}

bool LevelHandler::Key(const char* text, rapidjson::SizeType length, bool) {
    if (skipping()) return true;
    const std::string_view key(text, length);
    // The top frame is a record here: a key only comes inside an object, and StartObject pushes
    // nothing but records.
    Frame& record = frames_[depth_ - 1];
    const int index = record_key(record.shape, key);
    if (index < 0) return fail_string(Error::UnknownField, key);
    const uint16_t bit = uint16_t(1u << index);
    // Key "start" has index 1 and so bit 0b10; meeting it again in the same record finds the bit
    // set. Refusing it also means that lists and texts are empty when their value begins.
    if (record.seen_keys & bit) return fail(Error::DuplicateField);
    record.seen_keys |= bit;
    // Kept in the frame for current_slot, since the value arrives as a later event.
    record.member = member_slot(record, index);
    return true;
}

bool LevelHandler::EndObject(rapidjson::SizeType) {
    if (skipping()) return true;
    const Frame& record = frames_[depth_ - 1];
    const uint16_t required = required_keys(record.shape);
    // A position with only "row" has seen 0b01 of 0b11 and fails. Optional keys are outside the
    // mask, and a member left out keeps its default, such as Facing::right.
    if ((record.seen_keys & required) != required) return fail(Error::MissingField);
    --depth_;
    return true;
}

bool LevelHandler::StartArray() {
    if (skipping()) return true;
    const Slot slot = current_slot();
    Shape list = slot.shape;
    Target target = slot.target;
    switch (slot.shape) {
        case Shape::tile_row:
            target = add_element();
            // Valid until EndArray clears it: tiles gains no further row while this one is open,
            // so the row does not move.
            open_row_ = target.tile_row;
            break;
        case Shape::tiles:
        case Shape::grid_pos_list:
        case Shape::enemy_list:
        case Shape::dialogue_list:
        case Shape::timed_list:
            // These lists are members that already exist in the level, so the slot's target serves
            // as it is.
            break;
        case Shape::text:
            // A text may also be given as byte values: [72,105] reads as Hi. The target stays the
            // same string, and only the shape changes, so that elements are read as bytes.
            list = Shape::text_bytes;
            break;
        default:
            return fail(Error::UnexpectedToken);
    }
    frames_[depth_++] = Frame{list, target};
    return true;
}

bool LevelHandler::EndArray(rapidjson::SizeType) {
    if (skipping()) return true;
    // Dropping the frame is enough, as the elements were stored in the level while being read; an
    // empty list is accepted.
    --depth_;
    open_row_ = nullptr;  // rows hold no arrays, so a row was closed or none is open
    return true;
}

// Never called inside a tile row: a number the parser gives up on is no tile.
std::string LevelHandler::nesting_prefix() {
    // Reopens, for a parser that starts afresh, as many objects and arrays as the frames have
    // open, and counts the events this will cause. With level, grid_pos_list and grid_pos open the
    // count is 1 + 2 + 1 + 2 = 6: two object starts, two keys, one array start and the value. A
    // count that is off would let a made-up event reach the level, or swallow a real one.
    std::string prefix;
    events_to_skip_ = 1;  // the value at the end
    for (size_t i = 0; i < depth_; ++i) {
        const bool record = is_record(frames_[i].shape);
        prefix += record ? "{\"\":" : "[";
        events_to_skip_ += record ? 2 : 1;  // StartObject and Key, or StartArray
    }
    // The space keeps the value from running on into what the text holds next.
    prefix += "0 ";
    return prefix;
}
