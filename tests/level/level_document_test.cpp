// The writer's bytes, and the round trip through the reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level/catalogue.h"
#include "level/read_level.h"
#include "level/write_level.h"
#include "level_text.h"
#include "scratch_dir.h"

namespace {

using namespace std::string_literals;

// Gives the JSON written for one dialogue text, quotes or brackets included, by placing it in
// start_dialogue of the minimal level and cutting the document between the fixed strings around
// it. The cut depends on the writer putting "source" after "text" and finish_dialogue right after
// start_dialogue, without spaces; a change there breaks every test that uses this.
std::string text_json(const std::string& text) {
    Level level = minimal_level();
    level.start_dialogue = {{text, std::nullopt}};
    const std::string document = level_document(level);
    const std::string before = R"("start_dialogue":[{"text":)";
    const size_t from = document.find(before) + before.size();
    // A text cannot contain this end mark itself, since its quotes would be written with a
    // backslash before them.
    const size_t to = document.find(R"(,"source":null}],"finish_dialogue")");
    return document.substr(from, to - from);
}

// Compares the whole document, which fixes the order of the keys, the lack of spaces and the lack
// of a final newline. The fields left unset here, such as finish and is_final_level, must still be
// written.
TEST(LevelDocument, WritesTheExampleLevelByteForByte) {
    Level level;
    level.tiles = {{TileKind::air, TileKind::grass}};
    level.start = {0, 0};
    level.start_facing = Facing::right;
    level.carrots = {{0, 1}};
    level.enemies = {{{0, 1}, EnemyKind::turret}};
    level.start_dialogue = {{"Hi", std::nullopt}};
    level.player_type = PlayerKind::nibly;
    level.timed_spawns = {{5, {{0, 0}, EnemyKind::crawler}}};
    level.timer = 30;
    EXPECT_EQ(
        level_document(level),
        R"({"tiles":[["air","grass"]],"start":{"row":0,"col":0},"start_facing":"right",)"
        R"("finish":[],"carrots":[{"row":0,"col":1}],"enemies":[{"pos":{"row":0,"col":1},)"
        R"("type":"turret"}],"start_dialogue":[{"text":"Hi","source":null}],)"
        R"("finish_dialogue":[],"is_final_level":false,"player_type":"nibly",)"
        R"("timed_spawns":[{"seconds":5,"spawn":{"pos":{"row":0,"col":0},"type":"crawler"}}],)"
        R"("timer":30})");
}

TEST(LevelDocument, WritesEveryKeyWithDefaultsAndEmptyLists) {
    Level level;  // no rows, nothing in any list, no countdown
    EXPECT_EQ(level_document(level),
              R"({"tiles":[],"start":{"row":0,"col":0},"start_facing":"right","finish":[],)"
              R"("carrots":[],"enemies":[],"start_dialogue":[],"finish_dialogue":[],)"
              R"("is_final_level":false,"player_type":"nibly","timed_spawns":[],"timer":null})");
    // The second document holds values easily confused with absent ones: a timer of 0 must be
    // written as 0 and not null, a row without cells as [], and an empty text as "" with its
    // source kept. Row 65535 is the largest 16-bit number.
    level.timer = 0;
    level.is_final_level = true;
    level.start_facing = Facing::left;
    level.player_type = PlayerKind::kitty;
    level.tiles = {{}, {TileKind::enemy}};
    level.finish_dialogue = {{"", GridPos{65535, 1820}}};
    EXPECT_EQ(level_document(level),
              R"({"tiles":[[],["enemy"]],"start":{"row":0,"col":0},"start_facing":"left",)"
              R"("finish":[],"carrots":[],"enemies":[],"start_dialogue":[],)"
              R"("finish_dialogue":[{"text":"","source":{"row":65535,"col":1820}}],)"
              R"("is_final_level":true,"player_type":"kitty","timed_spawns":[],"timer":0})");
}

TEST(LevelDocument, EscapesTextsByTheTable) {
    struct EscapeCase {
        std::string text;
        std::string json;
    };
    // Besides what is escaped, the table fixes what is not: the slash, the byte 0x7f and UTF-8
    // beyond ASCII go out as they are. The s suffix keeps the zero byte in its text, which a plain
    // literal would end at.
    const EscapeCase cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01", R"("\u0001")"},
        {"\x1b", R"("\u001b")"},
        {"\x1f\x0b\x00"s, R"("\u001f\u000b\u0000")"},
        {"a/b", R"("a/b")"},
        {"\x7f", "\"\x7f\""},
        {" ", R"(" ")"},
        {"caf\xC3\xA9 \xF0\x9F\xA5\x95", "\"caf\xC3\xA9 \xF0\x9F\xA5\x95\""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(text_json(c.text), c.json) << testing::PrintToString(c.text);
    }
    // Every control byte: the short escapes where they exist, \u00xx otherwise.
    for (int byte = 0; byte < 0x20; ++byte) {
        const std::string json = text_json(std::string(1, char(byte)));
        const bool short_form = byte == 8 || byte == 9 || byte == 10 || byte == 12 || byte == 13;
        EXPECT_EQ(json.size(), short_form ? 4u : 8u) << json;
        if (!short_form) {
            char expected[9];
            std::snprintf(expected, sizeof expected, "\"\\u%04x\"", byte);
            EXPECT_EQ(json, expected);
        }
    }
}

TEST(LevelDocument, WritesTextsThatAreNotUtf8AsByteArrays) {
    struct ByteCase {
        std::string text;
        std::string json;
    };
    // One bad sequence turns the whole text into numbers, so the "ok" before F4 90 80 80 becomes
    // 111,107. The bad ones are a byte that never occurs in UTF-8, a lead byte with nothing after
    // it, an overlong zero, a surrogate and a code point past U+10FFFF. The last two cases are
    // valid and stay strings; the empty text must not become [].
    const ByteCase cases[] = {
        {"\xFFhi", "[255,104,105]"},
        {"\xC3", "[195]"},
        {"\xC0\x80", "[192,128]"},
        {"\xED\xA0\x80", "[237,160,128]"},
        {"ok\xF4\x90\x80\x80", "[111,107,244,144,128,128]"},
        {"\x00\xFF"s, "[0,255]"},
        {"", R"("")"},
        {"\xC3\xA9", "\"\xC3\xA9\""},
    };
    for (const ByteCase& c : cases) {
        EXPECT_EQ(text_json(c.text), c.json) << testing::PrintToString(c.text);
    }
}

// Every single byte and a few pairs read back as written.
TEST(LevelDocument, EveryTextReadsBackAsTheSameBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string among_others = "a";
        among_others += char(byte);
        among_others += "\xC3\xA9";
        // From 0x80 up both texts are invalid UTF-8, as neither the "a" before nor the C3 after
        // can complete the byte. They therefore take the array form: 0xFF among the others is
        // written as [97,255,195,169], and the reader must turn that back into the same four
        // bytes.
        for (const std::string& text : {std::string(1, char(byte)), among_others}) {
            Level level = minimal_level();
            level.finish_dialogue = {{text, GridPos{1, 2}}};
            const Result<ParsedLevel> back = read_level(level_document(level));
            ASSERT_TRUE(back.has_value()) << byte << ": " << error_name(back.error());
            EXPECT_EQ(*back, level) << byte;
        }
    }
}

// The first reading is compared as a level and not as bytes, because the input may be spaced
// differently or leave out keys. Only the writer's own output has to come back byte for byte. A
// failed ASSERT leaves just this function, so the caller's loop goes on to the next document.
void expect_round_trip(std::string_view name, std::string_view bytes) {
    const Result<ParsedLevel> first = read_level(bytes);
    ASSERT_TRUE(first.has_value()) << name << ": " << error_name(first.error());
    const std::string written = level_document(*first);
    const Result<ParsedLevel> second = read_level(written);
    ASSERT_TRUE(second.has_value()) << name << ": " << error_name(second.error());
    EXPECT_EQ(*second, *first) << name;
    EXPECT_EQ(level_document(*second), written) << name;
}

TEST(LevelDocument, RoundTripsEveryFixture) {
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LEVEL_FIXTURES)) {
        // Each entry of the folder is taken, so a new fixture is covered without a change here,
        // but it must be a level the reader accepts.
        expect_round_trip(entry.path().filename().string(), read_bytes(entry.path().string()));
        ++seen;
    }
    // Without this count an empty folder would pass with nothing checked.
    EXPECT_GT(seen, 0u) << "no fixtures in " << LEVEL_FIXTURES;
}

TEST(LevelDocument, RoundTripsEveryCatalogueEntry) {
    for (size_t i = 0; i < LEVEL_COUNT; ++i) {
        expect_round_trip("catalogue entry " + std::to_string(i), catalogue_entry(i));
    }
}

TEST(LevelDocument, CanonicalFixtureIsWrittenUnchanged) {
    // This fixture must stay in the writer's exact form; even a newline added at its end would
    // fail the test.
    const std::string bytes = read_bytes(std::string(LEVEL_FIXTURES) + "/two_cells.json");
    const Result<ParsedLevel> level = read_level(bytes);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level_document(*level), bytes);
}

TEST(LevelDocument, OldFormReadsWithDefaultsAndWritesCanonically) {
    const Result<ParsedLevel> level =
        read_level(read_bytes(std::string(LEVEL_FIXTURES) + "/hand_written.json"));
    ASSERT_TRUE(level.has_value());
    const std::string written = level_document(*level);
    EXPECT_NE(written.find(R"("start_facing":"right")"), std::string::npos);
    EXPECT_NE(written.find(R"("finish_dialogue":[],"is_final_level":false)"), std::string::npos);
    // In these raw strings \" and \n are the two-character escapes as they stand in the document.
    // The searches stop before the closing quote, so they check only how each text begins.
    EXPECT_NE(written.find(R"({"text":"Hello, \"friend\"!\nWelcome )"), std::string::npos);
    EXPECT_NE(written.find(R"({"text":"\t\u0001\u001b\\/ )"), std::string::npos);
}

}  // namespace
