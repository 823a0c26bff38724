#pragma once
// The keywords of the enumerations, and finding a value by its keyword, byte for byte (case
// matters). Inline: the reader looks up every tile of a document.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "level/level.h"

inline constexpr const char* TILE_KEYWORDS[] = {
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

inline constexpr const char* ENEMY_KEYWORDS[] = {
    "crawler",       "armored_crawler",  "jumper", "armored_jumper", "flyer",
    "armored_flyer", "aggressive_flyer", "turret", "boss",
};
inline constexpr const char* FACING_KEYWORDS[] = {"left", "right"};
inline constexpr const char* PLAYER_KEYWORDS[] = {"nibly", "kitty"};
static_assert(std::size(TILE_KEYWORDS) == TILE_KIND_COUNT, "a keyword per tile kind");
static_assert(std::size(ENEMY_KEYWORDS) == ENEMY_KIND_COUNT, "a keyword per enemy kind");
static_assert(std::size(FACING_KEYWORDS) == size_t(Facing::right) + 1, "a keyword per facing");
static_assert(std::size(PLAYER_KEYWORDS) == size_t(PlayerKind::kitty) + 1,
              "a keyword per player kind");

// Keyword lookup through a hash of the length and three bytes, checked by one comparison:
// tile rows hold most of a document's strings. The factors were searched for so that no two
// keywords of one enumeration share a slot; the constructor refuses any collision.
constexpr size_t keyword_slot(std::string_view text) {
    const size_t n = text.size();
    return (n + uint8_t(text[0]) * 4u + uint8_t(text[n / 2]) * 14u + uint8_t(text[n - 1])) & 127u;
}

// Compares n bytes a word at a time, with overlapping loads at the end, none outside the
// two ranges.
constexpr bool same_bytes(const char* a, const char* b, size_t n) {
    if
        consteval {
            return std::string_view(a, n) == std::string_view(b, n);
        }
    else {
        const auto load8 = [](const char* p) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            return word;
        };
        const auto load4 = [](const char* p) {
            uint32_t word;
            std::memcpy(&word, p, 4);
            return word;
        };
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8) {
                if (load8(a + i) != load8(b + i)) return false;
            }
            return load8(a + n - 8) == load8(b + n - 8);
        }
        if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
}

template <size_t N>
struct KeywordIndex {
    // A slot holds its keyword's bytes itself, so a lookup reads one place.
    struct Slot {
        std::array<char, 24> bytes{};
        uint8_t length = 0;  // 0: empty
        int8_t ordinal = -1;
    };
    std::array<Slot, 128> slots{};

    constexpr explicit KeywordIndex(const char* const (&table)[N]) {
        for (size_t i = 0; i < N; ++i) {
            const std::string_view keyword = table[i];
            Slot& slot = slots[keyword_slot(keyword)];
            if (slot.length != 0) throw "two keywords share a hash slot";
            if (keyword.size() > slot.bytes.size()) throw "a keyword is too long";
            for (size_t k = 0; k < keyword.size(); ++k)
                slot.bytes[k] = keyword[k];
            slot.length = uint8_t(keyword.size());
            slot.ordinal = int8_t(i);
        }
    }

    constexpr int find(std::string_view text) const {
        if (text.empty()) return -1;
        const Slot& slot = slots[keyword_slot(text)];
        if (slot.length != text.size() ||
            !same_bytes(slot.bytes.data(), text.data(), text.size())) {
            return -1;
        }
        return slot.ordinal;
    }
};

inline constexpr KeywordIndex TILE_INDEX(TILE_KEYWORDS);
inline constexpr KeywordIndex ENEMY_INDEX(ENEMY_KEYWORDS);

// The ordinal whose keyword is `text`, or -1.
inline int find_tile_keyword(std::string_view text) {
    return TILE_INDEX.find(text);
}
inline int find_enemy_keyword(std::string_view text) {
    return ENEMY_INDEX.find(text);
}
// The two-word enumerations: a comparison or two.
template <size_t N>
int find_keyword(const char* const (&table)[N], std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (text == table[i]) return int(i);
    return -1;
}
inline int find_facing_keyword(std::string_view text) {
    return find_keyword(FACING_KEYWORDS, text);
}
inline int find_player_keyword(std::string_view text) {
    return find_keyword(PLAYER_KEYWORDS, text);
}
