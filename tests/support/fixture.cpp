/*
 * Turns text maps into levels and runs play states on them for the tests. Each map character is
 * looked up in a legend read from a file once and then shared; the resulting level goes through
 * start to a play state, which run steps with input made by held. A broken legend ends the whole
 * program, while an unknown character in a map only fails the test that drew it.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "level/keywords.h"
#include "sim/step_play.h"

namespace {

// What one character of the map legend draws.
struct LegendEntry {
    enum class What { tile, solid, start, finish, carrot, enemy } what = What::tile;
    TileKind tile = TileKind::air;  // for a tile, and for a solid tile once skinned
    EnemyKind enemy{};
};

// The tests' levels are of one material: a solid tile is grass under the sky and grass
// under other tiles alike (the level sources' top and fill).
constexpr std::string_view SOLID = "grass";

// The lookup reports an unknown keyword as a negative number, which must be caught before the cast
// to a tile kind.
TileKind tile_named(const std::string& keyword) {
    const int kind = find_tile_keyword(keyword);
    if (kind < 0) {
        std::fprintf(stderr, "map legend: no tile kind %s\n", keyword.c_str());
        std::abort();
    }
    return TileKind(kind);
}

// A legend line is the map character itself, then a word for what it draws and, where needed, a
// name. Empty lines and lines starting with two slashes are skipped, so a single slash can still
// be a map character. If a character is listed twice, the later line wins.
std::map<char, LegendEntry> read_legend(const char* path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "map legend: cannot read %s\n", path);
        std::abort();
    }
    std::map<char, LegendEntry> legend;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with("//")) continue;
        std::istringstream words(line.substr(1));
        std::string what, name;
        words >> what >> name;
        LegendEntry entry;
        if (what == "tile") {
            entry.tile = tile_named(name);
        } else if (what == "solid") {
            entry.what = LegendEntry::What::solid;
            // The name is a suffix to the material: "-" adds nothing and gives plain "grass", any
            // other name is appended directly to it.
            entry.tile = tile_named(std::string(SOLID) + (name == "-" ? "" : name));
        } else if (what == "enemy") {
            entry.what = LegendEntry::What::enemy;
            const int kind = find_enemy_keyword(name);
            if (kind < 0) {
                std::fprintf(stderr, "map legend: no enemy kind %s\n", name.c_str());
                std::abort();
            }
            entry.enemy = EnemyKind(kind);
        } else if (what == "start") {
            entry.what = LegendEntry::What::start;
        } else if (what == "finish") {
            entry.what = LegendEntry::What::finish;
        } else if (what == "carrot") {
            entry.what = LegendEntry::What::carrot;
        } else {
            std::fprintf(stderr, "map legend: unknown entry %s\n", line.c_str());
            std::abort();
        }
        legend[line[0]] = entry;
    }
    return legend;
}

const std::map<char, LegendEntry>& legend() {
    // A function-local static, so the file is read at the first lookup and not again for later
    // maps.
    static const std::map<char, LegendEntry> entries = read_legend(TOVEKIN_MAP_LEGEND);
    return entries;
}

}  // namespace

// Rows are read top to bottom and characters left to right, which fixes the order of the enemy,
// carrot and finish lists. If a map draws several starts, the last one read counts.
Level level_from_map(std::initializer_list<std::string_view> rows) {
    Level level;
    uint16_t row = 0;
    for (std::string_view text : rows) {
        TileRow cells;
        for (uint16_t col = 0; col < text.size(); ++col) {
            const GridPos at{row, col};
            const auto found = legend().find(text[col]);
            if (found == legend().end()) {
                ADD_FAILURE() << "map character '" << text[col] << "' at (" << row << ", " << col
                              << ") is not in the map legend";
                // Air keeps the cells after the unknown character in their right columns, since
                // the failure does not stop the loop.
                cells.push_back(TileKind::air);
                continue;
            }
            const LegendEntry& entry = found->second;
            using What = LegendEntry::What;
            // Start, finish, carrot and enemy characters leave air in the grid; the object itself
            // is recorded separately below.
            cells.push_back(entry.what == What::tile || entry.what == What::solid ? entry.tile
                                                                                  : TileKind::air);
            if (entry.what == What::start) level.start = at;
            if (entry.what == What::finish) level.finish.push_back(at);
            if (entry.what == What::carrot) level.carrots.push_back(at);
            if (entry.what == What::enemy) level.enemies.push_back({at, entry.enemy});
        }
        level.tiles.push_back(cells);
        ++row;
    }
    return level;
}

InputFrame held(std::initializer_list<Key> keys) {
    InputFrame input;
    for (Key key : keys)
        input.held |= key_bit(key);
    return input;
}

// The returned state views the level's dialogue lines, so pass a level that lives at least as
// long, not a temporary.
PlayState start(const Level& level) {
    Result<PlayState> play = build_play_state(level);
    EXPECT_TRUE(play.has_value());
    return std::move(*play);
}

// The same input is held in each frame. Sounds start fresh per frame, so the jumps are gathered
// here: the result is true if at least one frame jumped, and false for zero frames.
bool run(PlayState& play, int frames, InputFrame input) {
    bool jumped = false;
    for (int i = 0; i < frames; ++i) {
        FrameSounds sounds;
        EXPECT_TRUE(step_play(play, input, sounds).has_value());
        jumped = jumped || sounds.jump;
    }
    return jumped;
}

Enemy enemy_at(EnemyKind kind, uint16_t row, uint16_t col) {
    return make_enemy(kind, {row, col}, 0);
}

// Only enemies already in the list get the delay, so call this after start and after adding any by
// hand.
void freeze_enemies(PlayState& play) {
    for (Enemy& e : play.enemies)
        e.spawn_delay = UINT32_MAX;
}
