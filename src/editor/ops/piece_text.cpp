/*
 * Turns a Piece into compact JSON and back. Reading goes in stages: read_piece parses the text,
 * read_document sorts the top-level members by key and checks the version, then read_tiles fixes
 * the piece's size, against which the positions in the lists are checked. The first problem found
 * ends the reading and comes back as its Error, so a caller gets either a complete piece or none.
 */
#include "editor/ops/piece_text.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <new>

#include "level/json_writer.h"
#include "level/keywords.h"
#include "level/throwing_allocator.h"

namespace {

using JsonDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<ThrowingAllocator>,
                               ThrowingAllocator>;
using JsonValue = JsonDocument::ValueType;

// Strings are checked to be UTF-8 and nesting takes no call stack, whatever the text.
constexpr unsigned PARSE_FLAGS =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

// The order is relied on: a key's place here is its bit in REQUIRED_KEYS and its slot in
// read_document's members.
constexpr std::string_view PIECE_KEYS[] = {"tovekin_piece", "tiles", "finish", "carrots",
                                           "enemies"};
// Bits 0 and 1: "tovekin_piece" and "tiles".
constexpr unsigned REQUIRED_KEYS = 0b11;

// The value must be a string. The view points into the parsed document and must not outlive it;
// taking the length explicitly keeps an escaped NUL from cutting the text short.
std::string_view text_of(const JsonValue& string) {
    return {string.GetString(), string.GetStringLength()};
}

int key_index(std::string_view key) {
    for (size_t i = 0; i < std::size(PIECE_KEYS); ++i) {
        if (PIECE_KEYS[i] == key) return int(i);
    }
    return -1;
}

Result<void> read_tiles(const JsonValue& value, std::vector<TileRow>& tiles) {
    if (!value.IsArray()) return std::unexpected(Error::UnexpectedToken);
    if (value.Empty()) return std::unexpected(Error::Unexpected);
    // Checked before reserving. Together with the same limit on columns, this lets read_grid_pos
    // narrow its numbers to uint16_t without loss.
    if (value.Size() > GRID_POS_LIMIT) return std::unexpected(Error::Overflow);
    tiles.reserve(value.Size());
    for (const JsonValue& row : value.GetArray()) {
        if (!row.IsArray()) return std::unexpected(Error::UnexpectedToken);
        // The first row is compared with itself, so by the time later rows ask for value[0].Size()
        // it is known to be an array.
        if (row.Empty() || row.Size() != value[0].Size()) {
            return std::unexpected(Error::Unexpected);
        }
        if (row.Size() > GRID_POS_LIMIT) return std::unexpected(Error::Overflow);
        TileRow& kinds = tiles.emplace_back();
        kinds.reserve(row.Size());
        for (const JsonValue& tile : row.GetArray()) {
            if (!tile.IsString()) return std::unexpected(Error::UnexpectedToken);
            const int kind = find_tile_keyword(text_of(tile));
            if (kind < 0) return std::unexpected(Error::InvalidEnumTag);
            kinds.push_back(TileKind(kind));
        }
    }
    return {};
}

// {"row":R,"col":C} inside a piece of `rows` x `cols`.
Result<GridPos> read_grid_pos(const JsonValue& value, size_t rows, size_t cols) {
    if (!value.IsObject()) return std::unexpected(Error::UnexpectedToken);
    // Empty until the key is seen, which tells a missing or repeated key apart from a value of 0.
    std::optional<unsigned> row;
    std::optional<unsigned> col;
    for (const auto& member : value.GetObject()) {
        const std::string_view key = text_of(member.name);
        std::optional<unsigned>* slot = key == "row" ? &row : key == "col" ? &col : nullptr;
        if (!slot) return std::unexpected(Error::UnknownField);
        if (*slot) return std::unexpected(Error::DuplicateField);
        // Also turns away negative numbers and fractions.
        if (!member.value.IsUint()) return std::unexpected(Error::UnexpectedToken);
        *slot = member.value.GetUint();
    }
    if (!row || !col) return std::unexpected(Error::MissingField);
    // In a piece of 2 rows and 3 columns, row 1, col 2 is the last cell accepted; row 2 or col 3
    // is an Overflow.
    if (*row >= rows || *col >= cols) return std::unexpected(Error::Overflow);
    return GridPos{uint16_t(*row), uint16_t(*col)};
}

// Keys may come in either order, but each must appear exactly once; errors in the position are
// passed on as they are.
Result<EnemySpawn> read_enemy(const JsonValue& value, size_t rows, size_t cols) {
    if (!value.IsObject()) return std::unexpected(Error::UnexpectedToken);
    std::optional<GridPos> pos;
    std::optional<EnemyKind> type;
    for (const auto& member : value.GetObject()) {
        const std::string_view key = text_of(member.name);
        if (key == "pos") {
            if (pos) return std::unexpected(Error::DuplicateField);
            Result<GridPos> cell = read_grid_pos(member.value, rows, cols);
            if (!cell) return std::unexpected(cell.error());
            pos = *cell;
        } else if (key == "type") {
            if (type) return std::unexpected(Error::DuplicateField);
            if (!member.value.IsString()) return std::unexpected(Error::UnexpectedToken);
            const int kind = find_enemy_keyword(text_of(member.value));
            if (kind < 0) return std::unexpected(Error::InvalidEnumTag);
            type = EnemyKind(kind);
        } else {
            return std::unexpected(Error::UnknownField);
        }
    }
    if (!pos || !type) return std::unexpected(Error::MissingField);
    return EnemySpawn{*pos, *type};
}

// Stops at the first element read_one refuses. Entries read before it stay in the list, which does
// no harm as read_document then drops the whole piece.
template <typename T, typename ReadOne>
Result<void> read_list(const JsonValue& value, std::vector<T>& list, ReadOne read_one) {
    if (!value.IsArray()) return std::unexpected(Error::UnexpectedToken);
    list.reserve(value.Size());
    for (const JsonValue& element : value.GetArray()) {
        Result<T> entry = read_one(element);
        if (!entry) return std::unexpected(entry.error());
        list.push_back(*entry);
    }
    return {};
}

Result<Piece> read_document(const JsonValue& document) {
    if (!document.IsObject()) return std::unexpected(Error::UnexpectedToken);
    // Members are collected before any is read, because the lists need the size of the tiles and
    // the text may hold its keys in any order.
    const JsonValue* members[std::size(PIECE_KEYS)] = {};
    for (const auto& member : document.GetObject()) {
        const int key = key_index(text_of(member.name));
        if (key < 0) return std::unexpected(Error::UnknownField);
        if (members[key]) return std::unexpected(Error::DuplicateField);
        members[key] = &member.value;
    }
    for (size_t key = 0; key < std::size(PIECE_KEYS); ++key) {
        // Shifting by the key's index brings its bit to the bottom; for "finish", index 2, 0b11 >>
        // 2 is 0, so it may be absent.
        if ((REQUIRED_KEYS >> key & 1) && !members[key]) {
            return std::unexpected(Error::MissingField);
        }
    }
    // Not null, since the loop above returned if a required key was missing; the same holds for
    // members[1].
    const JsonValue& version = *members[0];
    if (!version.IsNumber()) return std::unexpected(Error::UnexpectedToken);
    // Any number other than the supported version ends here, including 1.5 and -1; a version that
    // is not a number is an UnexpectedToken.
    if (!version.IsUint() || version.GetUint() != PIECE_FORMAT_VERSION) {
        return std::unexpected(Error::InvalidNumber);
    }
    Piece piece;
    if (Result<void> tiles = read_tiles(*members[1], piece.tiles); !tiles) {
        return std::unexpected(tiles.error());
    }
    // Must follow read_tiles, which guarantees at least one row: piece_width reads the first row
    // without a check.
    const size_t rows = piece_height(piece);
    const size_t cols = piece_width(piece);
    const auto cell = [&](const JsonValue& value) { return read_grid_pos(value, rows, cols); };
    const auto enemy = [&](const JsonValue& value) { return read_enemy(value, rows, cols); };
    // Starts as success. Once a list fails, the later ones are skipped, so the first error is the
    // one returned.
    Result<void> lists;
    if (members[2] && lists) lists = read_list(*members[2], piece.finish, cell);
    if (members[3] && lists) lists = read_list(*members[3], piece.carrots, cell);
    if (members[4] && lists) lists = read_list(*members[4], piece.enemies, enemy);
    if (!lists) return std::unexpected(lists.error());
    return piece;
}

}  // namespace

// Keys are written in the order of PIECE_KEYS. The first one is spelled out here, so a change to
// it has to be made in both places.
std::string piece_text(const Piece& piece) {
    std::string out = "{\"tovekin_piece\":";
    put_json_number(out, PIECE_FORMAT_VERSION);
    out += ",\"tiles\":";
    put_json_tiles(out, piece.tiles);
    put_json_placements(out, piece.finish, piece.carrots, piece.enemies);
    out += '}';
    return out;
}

// The try covers the whole body, so running out of memory while the piece's vectors grow also
// comes back as an error instead of an exception.
Result<Piece> read_piece(std::string_view text) try {
    // The parser takes a NUL for the end of the text; JSON never holds one unescaped.
    if (text.find('\0') != std::string_view::npos) return std::unexpected(Error::SyntaxError);
    JsonDocument document;
    document.Parse<PARSE_FLAGS>(text.data(), text.size());
    // Invalid UTF-8 and anything but whitespace after the document count as parse errors too.
    if (document.HasParseError()) return std::unexpected(Error::SyntaxError);
    return read_document(document);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
