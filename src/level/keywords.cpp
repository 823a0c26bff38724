#include "level/keywords.h"

#include <array>
#include <string_view>

#include "level/level.h"

namespace {

constexpr const char* TILE_KEYWORDS[TILE_KIND_COUNT] = {
    "air",
    "grass",
    "grass_bottom_left",
    "grass_bottom_right",
    "grass_top_left",
    "grass_top_right",
    "grass_thorn_top",
    "dirt",
    "dirt_bottom_left",
    "dirt_bottom_right",
    "dirt_top_left",
    "dirt_top_right",
    "tree",
    "tree_bottom_left",
    "tree_bottom_right",
    "tree_top_left",
    "tree_top_right",
    "wood",
    "wood_bottom_left",
    "wood_bottom_right",
    "wood_top_left",
    "wood_top_right",
    "rock",
    "rock_bottom_left",
    "rock_bottom_right",
    "rock_top_left",
    "rock_top_right",
    "rock_spike_top",
    "nibly_1_left",
    "nibly_1_right",
    "nibly_2_left",
    "nibly_2_right",
    "nibly_3_left",
    "nibly_3_right",
    "usagi",
    "enemy",
};

constexpr const char* ENEMY_KEYWORDS[ENEMY_KIND_COUNT] = {
    "crawler",       "armored_crawler",  "jumper", "armored_jumper", "flyer",
    "armored_flyer", "aggressive_flyer", "turret", "boss",
};

// Keyword lookup by length first: tile rows hold most of a document's strings, and few
// keywords share a length.
template <size_t N>
struct KeywordIndex {
    static constexpr size_t MAX_LENGTH = 24;
    std::array<std::string_view, N> keywords{};
    std::array<int, N> by_length{};                 // ordinals, grouped by keyword length
    std::array<int, MAX_LENGTH + 2> group_start{};  // group of length L: [start[L], start[L+1])

    constexpr explicit KeywordIndex(const char* const (&table)[N]) {
        for (size_t i = 0; i < N; ++i)
            keywords[i] = table[i];
        int next = 0;
        for (size_t length = 0; length <= MAX_LENGTH; ++length) {
            group_start[length] = next;
            for (size_t i = 0; i < N; ++i) {
                if (keywords[i].size() == length) by_length[size_t(next++)] = int(i);
            }
        }
        group_start[MAX_LENGTH + 1] = next;
    }

    constexpr int find(std::string_view text) const {
        if (text.size() > MAX_LENGTH) return -1;
        for (int k = group_start[text.size()]; k < group_start[text.size() + 1]; ++k) {
            if (keywords[size_t(by_length[size_t(k)])] == text) return by_length[size_t(k)];
        }
        return -1;
    }
};

constexpr KeywordIndex TILE_INDEX(TILE_KEYWORDS);
constexpr KeywordIndex ENEMY_INDEX(ENEMY_KEYWORDS);
static_assert(TILE_INDEX.group_start.back() == TILE_KIND_COUNT, "a tile keyword is too long");
static_assert(ENEMY_INDEX.group_start.back() == ENEMY_KIND_COUNT, "an enemy keyword is too long");

}  // namespace

int find_tile_keyword(std::string_view text) {
    return TILE_INDEX.find(text);
}
int find_enemy_keyword(std::string_view text) {
    return ENEMY_INDEX.find(text);
}
int find_facing_keyword(std::string_view text) {
    return text == "left" ? 0 : text == "right" ? 1 : -1;
}
int find_player_keyword(std::string_view text) {
    return text == "nibly" ? 0 : text == "kitty" ? 1 : -1;
}

const char* tile_keyword(TileKind kind) {
    return TILE_KEYWORDS[static_cast<int>(kind)];
}
const char* enemy_keyword(EnemyKind kind) {
    return ENEMY_KEYWORDS[static_cast<int>(kind)];
}
const char* facing_keyword(Facing facing) {
    return facing == Facing::left ? "left" : "right";
}
const char* player_keyword(PlayerKind kind) {
    return kind == PlayerKind::kitty ? "kitty" : "nibly";
}
