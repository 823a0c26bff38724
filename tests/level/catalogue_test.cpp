// The built-in levels: what each entry holds, entries 8 and 10 cell for cell, the form of
// the documents, and the soundness of every placement and dialogue line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "level/catalogue.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

using enum TileKind;
using enum EnemyKind;

// A number of cells whose kind is one of `kinds`, from `min` to `max`.
struct TileCount {
    // The cells of all the kinds listed are added up into one figure, so a rule of two kinds with
    // the default bounds holds even if just one of them occurs. The list must not be empty, as the
    // failure messages read its first element.
    std::vector<TileKind> kinds;
    int min = 1;
    // In effect no upper limit, while still within a 32-bit int.
    int max = 1 << 30;
};

// Whether the document has the key at all, and if so whether lines stand under it. A parsed level
// has zero lines in both of the first two cases, so only the raw text can tell them apart.
enum class Presence { absent, empty, lines };

// What an entry holds; a figure left out is none (no finish cells, no timer, ...).
struct Figures {
    size_t rows, cols;
    PlayerKind player;
    // Row first, then column, both counted from 0.
    GridPos start;
    Facing facing;
    size_t finish = 0, carrots = 0;
    std::map<EnemyKind, int> enemies{};
    // Counted apart from `enemies`: entry 8 has 31 of these and an empty enemy map.
    size_t timed_spawns = 0;
    std::optional<uint16_t> timer{};
    size_t start_lines = 0;
    Presence finish_dialogue = Presence::absent;
    size_t finish_lines = 0;
    // Serves two checks: whether it has a value must match the presence of the key, and the value
    // itself, or false without one, must match the parsed flag.
    std::optional<bool> final_flag{};  // absent when the document leaves it out
    // Every kind other than air must fall under one of these; each must hold.
    std::vector<TileCount> tiles;
    // Kinds in decreasing order of how often they occur.
    std::vector<TileKind> most_common;
};

// These lists must stay above FIGURES. Namespace-scope objects in one source file are initialised
// in order of definition, and the table copies the lists while it is being built.
const std::vector<TileKind> GRASS_SLOPES = {grass_bottom_left, grass_bottom_right};
const std::vector<TileKind> DIRT_SLOPES = {dirt_bottom_left, dirt_bottom_right};
const std::vector<TileKind> CEILINGS = {grass_top_left, grass_top_right, dirt_top_left,
                                        dirt_top_right};
// Narrower than CEILINGS, so that a level using this list still reports a dirt ceiling as
// unexpected.
const std::vector<TileKind> GRASS_CEILINGS = {grass_top_left, grass_top_right};
const std::vector<TileKind> ROCK_SLOPES = {rock_bottom_left, rock_bottom_right};
const std::vector<TileKind> WOOD_SLOPES = {wood_bottom_left, wood_bottom_right};
const std::vector<TileKind> WOOD_CEILINGS = {wood_top_left, wood_top_right};

// Equal bounds, so one cell more or less fails. With n = 0 the rule would demand absence, and the
// terrain test would then not add the kind to its allowed set.
TileCount exactly(TileKind kind, int n) {
    return {{kind}, n, n};
}
// Leaves the default bounds in place: at least one cell, with the kind allowed anywhere.
TileCount some(TileKind kind) {
    return {{kind}};
}

// Indexed by catalogue entry, so the order here must follow the catalogue. Too many rows would not
// compile. A missing one would be filled with zeros and fail on its size. Designated initialisers
// must keep the order in which the fields are declared.
const Figures FIGURES[LEVEL_COUNT] = {
    {.rows = 31,
     .cols = 71,
     .player = PlayerKind::nibly,
     .start = {17, 1},
     .facing = Facing::right,
     .carrots = 1,
     .enemies = {{crawler, 4}, {jumper, 2}},
     .start_lines = 3,
     .tiles = {some(dirt),
               some(grass),
               {GRASS_SLOPES},
               {DIRT_SLOPES},
               {CEILINGS},
               exactly(nibly_1_left, 2),
               exactly(nibly_2_left, 1),
               exactly(nibly_2_right, 1),
               exactly(nibly_3_right, 1)},
     .most_common = {dirt, grass}},
    {.rows = 31,
     .cols = 111,
     .player = PlayerKind::nibly,
     .start = {17, 10},
     .facing = Facing::left,
     .finish = 25,
     .carrots = 2,
     .enemies = {{crawler, 6}, {armored_crawler, 1}, {jumper, 3}},
     .start_lines = 9,
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(dirt),
               some(grass),
               {GRASS_SLOPES},
               exactly(grass_thorn_top, 13),
               exactly(nibly_1_right, 2),
               exactly(nibly_2_right, 2),
               exactly(nibly_3_right, 2)},
     .most_common = {dirt, grass}},
    {.rows = 24,
     .cols = 76,
     .player = PlayerKind::nibly,
     .start = {13, 1},
     .facing = Facing::right,
     .finish = 15,
     .enemies = {{crawler, 1}, {armored_crawler, 1}, {flyer, 3}},
     .start_lines = 1,
     .tiles = {some(grass), exactly(grass_thorn_top, 70)},
     .most_common = {grass}},
    {.rows = 38,
     .cols = 43,
     .player = PlayerKind::nibly,
     .start = {36, 1},
     .facing = Facing::right,
     .finish = 13,
     .carrots = 4,
     .enemies = {{crawler, 1}, {armored_crawler, 4}, {jumper, 2}, {flyer, 4}, {turret, 3}},
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(grass), some(tree)},
     .most_common = {grass, tree}},
    {.rows = 60,
     .cols = 40,
     .player = PlayerKind::nibly,
     .start = {56, 38},
     .facing = Facing::left,
     .finish = 7,
     .carrots = 2,
     .enemies = {{armored_crawler, 7}, {jumper, 2}, {flyer, 2}, {armored_flyer, 2}, {turret, 2}},
     .start_lines = 1,
     .tiles =
         {some(grass), some(tree), {GRASS_SLOPES}, {GRASS_CEILINGS}, exactly(grass_thorn_top, 8)},
     .most_common = {grass, tree}},
    {.rows = 52,
     .cols = 35,
     .player = PlayerKind::kitty,
     .start = {15, 7},
     .facing = Facing::left,
     .enemies = {{armored_crawler, 4}, {jumper, 4}, {armored_flyer, 4}},
     .start_lines = 13,
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(tree), some(grass), exactly(grass_thorn_top, 14), exactly(usagi, 1)},
     .most_common = {tree, grass}},
    {.rows = 46,
     .cols = 73,
     .player = PlayerKind::nibly,
     .start = {44, 49},
     .facing = Facing::right,
     .finish = 57,
     .carrots = 2,
     .enemies = {{crawler, 1}, {armored_crawler, 4}, {jumper, 5}, {flyer, 4}, {turret, 3}},
     .start_lines = 1,
     .tiles = {some(rock),
               {ROCK_SLOPES, 2, 2},
               exactly(rock_bottom_left, 1),
               exactly(rock_bottom_right, 1),
               exactly(rock_spike_top, 1)},
     .most_common = {rock}},
    {.rows = 27,
     .cols = 53,
     .player = PlayerKind::nibly,
     .start = {19, 17},
     .facing = Facing::right,
     .finish = 10,
     .carrots = 6,
     .enemies = {{crawler, 1}, {armored_crawler, 7}, {flyer, 1}, {turret, 3}},
     .start_lines = 4,
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(rock), exactly(rock_spike_top, 28)},
     .most_common = {rock}},
    {.rows = 24,
     .cols = 24,
     .player = PlayerKind::nibly,
     .start = {21, 11},
     .facing = Facing::right,
     .carrots = 2,
     .timed_spawns = 31,
     .timer = 120,
     .start_lines = 1,
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(wood), exactly(wood_bottom_left, 2), exactly(wood_bottom_right, 2)},
     .most_common = {wood}},
    {.rows = 24,
     .cols = 54,
     .player = PlayerKind::nibly,
     .start = {22, 2},
     .facing = Facing::right,
     .finish = 3,
     .enemies = {{armored_crawler, 1}, {armored_flyer, 3}, {turret, 4}},
     .start_lines = 1,
     .finish_dialogue = Presence::empty,
     .final_flag = false,
     .tiles = {some(wood),
               some(dirt),
               exactly(grass_thorn_top, 33),
               {WOOD_CEILINGS, 2, 2},
               exactly(wood_top_left, 1),
               exactly(wood_top_right, 1)},
     .most_common = {wood, dirt}},
    {.rows = 24,
     .cols = 24,
     .player = PlayerKind::nibly,
     .start = {22, 2},
     .facing = Facing::right,
     .enemies = {{boss, 1}},
     .start_lines = 3,
     .finish_dialogue = Presence::lines,
     .finish_lines = 3,
     .final_flag = true,
     .tiles = {some(wood), exactly(enemy, 1)},
     .most_common = {wood}},
};

// Depends on the order of the enum: nibly_1_left and whatever is declared after it count as
// figures that do not block a cell. A solid kind added behind it would be taken for open space by
// `solid`.
bool is_decoration(TileKind kind) {
    return kind >= nibly_1_left;
}

// Adds, for each cell, how often its kind appears in `kinds`. A kind listed twice would therefore
// be counted twice.
int count(const Level& level, const std::vector<TileKind>& kinds) {
    int n = 0;
    for (const TileRow& row : level.tiles)
        for (TileKind kind : row)
            n += std::ranges::count(kinds, kind);
    return n;
}

// A failed read is recorded as a test failure, but the caller still gets an empty level and
// carries on. Tests that go on to read the first row must therefore check that there are tiles.
Level entry_level(size_t index) {
    Result<ParsedLevel> level = read_level(catalogue_entry(index));
    if (!level) ADD_FAILURE() << "entry " << index << ": " << error_name(level.error());
    return level.value_or(Level{});
}

// A plain text search for the name in quotes, at any depth of the document and without parsing it.
bool has_key(std::string_view document, const char* key) {
    return document.find(std::string("\"") + key + "\"") != std::string_view::npos;
}

// The parameter is the index of an entry, used for both the catalogue and FIGURES.
class Entry : public testing::TestWithParam<size_t> {};

TEST_P(Entry, HoldsItsFigures) {
    const size_t index = GetParam();
    const Figures& want = FIGURES[index];
    const Level level = entry_level(index);
    ASSERT_FALSE(level.tiles.empty());

    EXPECT_EQ(level.tiles.size(), want.rows);
    for (const TileRow& row : level.tiles)
        EXPECT_EQ(row.size(), want.cols);
    EXPECT_EQ(level.player_type, want.player);
    EXPECT_EQ(level.start, want.start);
    EXPECT_EQ(level.start_facing, want.facing);
    EXPECT_EQ(level.finish.size(), want.finish);
    EXPECT_EQ(level.carrots.size(), want.carrots);
    // Only types that occur get a key, so comparing the maps also catches a type the table does
    // not list. For the same reason a table entry with a count of 0 would not match.
    std::map<EnemyKind, int> enemies;
    for (const EnemySpawn& e : level.enemies)
        ++enemies[e.type];
    EXPECT_EQ(enemies, want.enemies);
    EXPECT_EQ(level.timed_spawns.size(), want.timed_spawns);
    EXPECT_EQ(level.timer, want.timer);
    EXPECT_EQ(level.start_dialogue.size(), want.start_lines);
    EXPECT_EQ(level.finish_dialogue.size(), want.finish_lines);
    EXPECT_EQ(level.is_final_level, want.final_flag.value_or(false));

    const std::string_view document = catalogue_entry(index);
    // These two look at the raw text because parsing hides the difference. Entry 1 must spell out
    // a false flag and an empty finish dialogue, while entry 0 must leave out both keys, though
    // both levels parse to no finish lines and a false flag.
    EXPECT_EQ(has_key(document, "finish_dialogue"), want.finish_dialogue != Presence::absent);
    EXPECT_EQ(has_key(document, "is_final_level"), want.final_flag.has_value());
}

TEST_P(Entry, HoldsItsTerrain) {
    const size_t index = GetParam();
    const Figures& want = FIGURES[index];
    const Level level = entry_level(index);

    // Rules may overlap. Entry 6 asks for 2 rock slopes in total and also for 1 of each side, so
    // two left slopes would meet the first rule and fail the others.
    for (const TileCount& rule : want.tiles) {
        const int n = count(level, rule.kinds);
        EXPECT_GE(n, rule.min) << "kind " << tile_keyword(rule.kinds[0]);
        EXPECT_LE(n, rule.max) << "kind " << tile_keyword(rule.kinds[0]);
    }
    // The reverse check: each cell must be air or a kind named by some rule, so a stray tile is
    // reported even when all the counts are right.
    std::set<TileKind> allowed = {air};
    for (const TileCount& rule : want.tiles)
        if (rule.max > 0) allowed.insert(rule.kinds.begin(), rule.kinds.end());
    for (const TileRow& row : level.tiles)
        for (TileKind kind : row)
            EXPECT_TRUE(allowed.contains(kind)) << "unexpected " << tile_keyword(kind);

    // Compares neighbours in the list, and a tie fails: {dirt, grass} needs strictly more dirt
    // than grass. A list of one kind makes no comparison, and kinds outside the list are not
    // considered.
    for (size_t i = 1; i < want.most_common.size(); ++i)
        EXPECT_GT(count(level, {want.most_common[i - 1]}), count(level, {want.most_common[i]}))
            << tile_keyword(want.most_common[i - 1]) << " before "
            << tile_keyword(want.most_common[i]);
}

// Indexes without a bounds check, so call `inside` first. Decorations count as open.
bool solid(const Level& level, GridPos cell) {
    const TileKind kind = level.tiles[cell.row][cell.col];
    return kind != air && !is_decoration(kind);
}

// The row test comes first, so row 0 is read only when there is one; its width stands for all
// rows. No lower bound is needed, since a negative value would convert to a huge size_t and fail
// too.
bool inside(const Level& level, GridPos cell) {
    return cell.row < level.tiles.size() && cell.col < level.tiles[0].size();
}

// Nothing is placed inside solid matter, and every speaker points at a figure.
TEST_P(Entry, PlacesEverythingInTheOpen) {
    const Level level = entry_level(GetParam());
    ASSERT_FALSE(level.tiles.empty());
    // All positions go into one list, so that the player, finish cells, carrots, enemies and timed
    // spawns pass through the same check.
    std::vector<GridPos> placed = {level.start};
    placed.insert(placed.end(), level.finish.begin(), level.finish.end());
    placed.insert(placed.end(), level.carrots.begin(), level.carrots.end());
    for (const EnemySpawn& e : level.enemies)
        placed.push_back(e.pos);
    for (const TimedSpawn& s : level.timed_spawns)
        placed.push_back(s.spawn.pos);
    for (GridPos cell : placed) {
        // Fatal, because the next step uses the cell as an index into the tiles.
        ASSERT_TRUE(inside(level, cell)) << cell.row << "," << cell.col;
        // The survival level drops enemies in through its walls' top corners.
        if (level.timed_spawns.empty() || cell.row != 0) {
            // In a level with timed spawns this is skipped for whatever stands in row 0. Lower
            // cells are still checked, such as the carrots in row 15 and the flyers in row 8 of
            // entry 8.
            EXPECT_FALSE(solid(level, cell)) << cell.row << "," << cell.col;
        }
    }
}

TEST_P(Entry, SpeakersAreFiguresOrThePlayer) {
    const Level level = entry_level(GetParam());
    std::vector<DialogueLine> lines = level.start_dialogue;
    lines.insert(lines.end(), level.finish_dialogue.begin(), level.finish_dialogue.end());
    for (const DialogueLine& line : lines) {
        EXPECT_FALSE(line.text.empty());
        // Printable ASCII only, 32 to 126. Bytes of a multi-byte UTF-8 character fail whether char
        // is signed (negative, below 32) or unsigned (above 126).
        EXPECT_TRUE(std::ranges::all_of(line.text, [](char c) { return c >= 32 && c < 127; }))
            << line.text;
        // A line without a source is valid and has no cell to check.
        if (!line.source) continue;
        ASSERT_TRUE(inside(level, *line.source)) << line.text;
        const TileKind figure = level.tiles[line.source->row][line.source->col];
        // The start cell stands for the player, who is not a tile. In entry 8 the source {21, 11}
        // is the start, while in entry 10 the source {18, 23} is the cell of the `enemy` tile.
        EXPECT_TRUE(*line.source == level.start || is_decoration(figure)) << line.text;
    }
}

// The end of the range is exclusive, so the last index is LEVEL_COUNT - 1.
INSTANTIATE_TEST_SUITE_P(Catalogue, Entry, testing::Range<size_t>(0, LEVEL_COUNT));

TEST(Catalogue, SevenEntriesAreTheWritersOwnBytes) {
    // Reading and writing back must give the same bytes, so even a change of spacing in one of
    // these documents fails. They are the entries for which FIGURES expects both the
    // finish_dialogue and the is_final_level key.
    for (size_t index : {1, 3, 5, 7, 8, 9, 10})
        EXPECT_EQ(level_document(entry_level(index)), catalogue_entry(index)) << "entry " << index;
}

TEST(Catalogue, FourEntriesAreWrittenByHand) {
    // Both are tallies of documents, not of occurrences, and are checked only after all four have
    // been seen.
    int source_first = 0, line_breaks = 0;
    for (size_t index : {0, 2, 4, 6}) {
        const std::string document(catalogue_entry(index));
        EXPECT_NE(level_document(entry_level(index)), document) << "entry " << index;
        // Matches an object whose first key is "source", with any white space, line breaks
        // included, after the brace.
        if (std::regex_search(document, std::regex(R"(\{\s*"source")"))) ++source_first;
        if (document.ends_with('\n')) ++line_breaks;
    }
    EXPECT_EQ(source_first, 1);
    EXPECT_GE(line_breaks, 1);
}

// A 24 by 24 room with wood in columns 0 and 23 and in row 23. Row 0 stays open between the walls;
// a caller that wants a ceiling adds it. The other fields keep their defaults, which the
// comparison then expects of the entry too.
Level walled_room() {
    Level level;
    level.tiles.assign(24, TileRow(24, air));
    for (TileRow& row : level.tiles)
        row.front() = row.back() = wood;
    level.tiles.back().assign(24, wood);
    return level;
}

// Blanks the text of each dialogue line on both sides and leaves the rest to the equality of
// Level, so the number of lines and their sources still count. The texts in `want` have no effect.
bool same_but_texts(const Level& got, const Level& want) {
    // Takes the level by value, so the clearing works on a copy and the caller's levels stay as
    // they are.
    auto strip = [](Level level) {
        for (auto* lines : {&level.start_dialogue, &level.finish_dialogue})
            for (DialogueLine& line : *lines)
                line.text.clear();
        return level;
    };
    return strip(got) == strip(want);
}

TEST(Catalogue, SurvivalLevelIsAsGiven) {
    Level want = walled_room();
    // Row 22 lies directly on the floor. The slopes at columns 1 and 13 and at columns 10 and 22
    // make up the two of each kind that FIGURES lists for this entry.
    want.tiles[22][1] = wood_bottom_left;
    want.tiles[22][10] = wood_bottom_right;
    want.tiles[22][11] = want.tiles[22][12] = wood;
    want.tiles[22][13] = wood_bottom_left;
    want.tiles[22][22] = wood_bottom_right;
    // Directly above the raised wood at row 22, column 11.
    want.start = {21, 11};
    want.carrots = {{15, 5}, {15, 18}};
    want.timer = 120;
    want.start_dialogue = {{"", GridPos{21, 11}}};
    // A flat form of a timed spawn, which the loop below nests as time, then position and type.
    const struct {
        uint16_t seconds, row, col;
        EnemyKind type;
    } spawns[] = {
        {2, 0, 2, crawler},
        {2, 0, 21, crawler},
        {7, 0, 12, jumper},
        {11, 0, 3, crawler},
        {11, 0, 21, crawler},
        {15, 8, 13, aggressive_flyer},
        {19, 0, 12, jumper},
        {23, 8, 5, aggressive_flyer},
        {25, 8, 17, aggressive_flyer},
        {30, 0, 13, armored_crawler},
        {31, 0, 4, crawler},
        {32, 0, 20, crawler},
        {33, 0, 9, jumper},
        {36, 8, 7, aggressive_flyer},
        {39, 0, 18, crawler},
        {42, 0, 14, aggressive_flyer},
        {45, 0, 12, turret},
        {50, 0, 1, jumper},
        {50, 0, 22, jumper},
        {60, 0, 15, armored_crawler},
        {62, 0, 8, crawler},
        {62, 0, 14, crawler},
        {67, 0, 22, jumper},
        {68, 0, 1, aggressive_flyer},
        {71, 0, 22, aggressive_flyer},
        {74, 0, 12, aggressive_flyer},
        {77, 0, 1, aggressive_flyer},
        {80, 0, 22, aggressive_flyer},
        {85, 0, 1, turret},
        {90, 0, 22, armored_jumper},
        {95, 0, 22, turret},
    };
    // Keeps the order of the table, which matters because vectors compare element by element:
    // swapping the two spawns at 2 seconds would fail.
    for (const auto& s : spawns)
        want.timed_spawns.push_back({s.seconds, {{s.row, s.col}, s.type}});
    EXPECT_TRUE(same_but_texts(entry_level(8), want));
}

TEST(Catalogue, BossLevelIsAsGiven) {
    Level want = walled_room();
    // Closes the top that walled_room leaves open.
    want.tiles.front().assign(24, wood);
    // Replaces a cell of the right wall, so it has to come after the room is built. The first two
    // finish lines name this cell as their source.
    want.tiles[18][23] = enemy;
    // Single wood cells as row and column. Those at column 22 in rows 17 to 19 stand right beside
    // the figure in the wall.
    const GridPos blocks[] = {{5, 2},   {5, 16},  {7, 4},   {7, 19},  {10, 3}, {10, 20}, {10, 21},
                              {12, 15}, {12, 16}, {13, 1},  {14, 20}, {15, 2}, {17, 22}, {18, 4},
                              {18, 18}, {18, 22}, {19, 22}, {20, 1},  {21, 16}};
    for (GridPos b : blocks)
        want.tiles[b.row][b.col] = wood;
    want.start = {22, 2};
    want.enemies = {{{5, 8}, boss}};
    // Three lines with no source, so a source on any of them in the document would fail.
    want.start_dialogue = {{"", {}}, {"", {}}, {"", {}}};
    want.finish_dialogue = {{"", GridPos{18, 23}}, {"", GridPos{18, 23}}, {"", {}}};
    want.is_final_level = true;
    EXPECT_TRUE(same_but_texts(entry_level(10), want));
}

}  // namespace
