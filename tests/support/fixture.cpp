#include "fixture.h"

#include <gtest/gtest.h>

#include "sim/step_play.h"

namespace {

TileKind tile_of(char c) {
    switch (c) {
        case '#':
            return TileKind::grass;
        case 'd':
            return TileKind::dirt;
        case 'w':
            return TileKind::wood;
        case '^':
            return TileKind::grass_thorn_top;
        case '*':
            return TileKind::rock_spike_top;
        case '/':
            return TileKind::grass_bottom_right;
        case '\\':
            return TileKind::grass_bottom_left;
        case 'L':
            return TileKind::grass_top_left;
        case 'R':
            return TileKind::grass_top_right;
        default:
            return TileKind::air;
    }
}

bool enemy_of(char c, EnemyKind& kind) {
    constexpr std::string_view letters = "CAJKYZGTB";
    const size_t at = letters.find(c);
    if (at == std::string_view::npos) return false;
    kind = EnemyKind(at);
    return true;
}

}  // namespace

Level level_from_map(std::initializer_list<std::string_view> rows) {
    Level level;
    uint16_t row = 0;
    for (std::string_view text : rows) {
        TileRow cells;
        for (uint16_t col = 0; col < text.size(); ++col) {
            const char c = text[col];
            const GridPos at{row, col};
            cells.push_back(tile_of(c));
            EnemyKind kind;
            if (c == 'P') level.start = at;
            if (c == 'F') level.finish.push_back(at);
            if (c == 'c') level.carrots.push_back(at);
            if (enemy_of(c, kind)) level.enemies.push_back({at, kind});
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

PlayState start(const Level& level) {
    Result<PlayState> play = build_play_state(level);
    EXPECT_TRUE(play.has_value());
    return std::move(*play);
}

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

void freeze_enemies(PlayState& play) {
    for (Enemy& e : play.enemies)
        e.spawn_delay = UINT32_MAX;
}
