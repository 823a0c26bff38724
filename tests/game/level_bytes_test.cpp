// A level file's bytes handed over whole (the browser's dropped or chosen file), read by
// the same reader and played as a level read from a file.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "game/play_flow.h"
#include "level/level_file.h"
#include "level/write_level.h"

namespace {

Level small_level() {
    Level level = level_from_map({
        "S..........k",
        "############",
    });
    level.start_dialogue = {{"Hello", std::nullopt}};
    return level;
}

// A document of exactly `size` bytes: the level's own, padded with trailing spaces.
std::string padded_document(size_t size) {
    std::string bytes = level_document(small_level());
    bytes.resize(size, ' ');
    return bytes;
}

}  // namespace

TEST(LevelFileBytes, ReadableFilesArePlayedAsTheFirstEntry) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"canonical document", level_document(small_level())},
        {"at the size limit", padded_document(MAX_LEVEL_FILE_BYTES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState game;
        game.level_index = 7;
        ASSERT_TRUE(play_level_file_bytes(game, c.bytes).has_value());
        ASSERT_TRUE(game.play && game.level);
        EXPECT_EQ(game.level_index, 0u);  // next level goes on to the catalogue's second
        EXPECT_EQ(game.play->dialogue.lines.size(), 1u);  // the start dialogue is shown
        EXPECT_EQ(game.level->tiles.size(), 2u);
    }
}

TEST(LevelFileBytes, UnreadableFilesLeaveTheGameAsItWas) {
    struct Case {
        const char* name;
        std::string bytes;
        Error error;
    };
    std::string unknown_field = level_document(small_level());
    unknown_field.insert(1, "\"colour\":1,");
    const Case cases[] = {
        {"empty file", "", Error::UnexpectedEndOfInput},
        {"not JSON", "tiles: none", Error::SyntaxError},
        {"cut short", level_document(small_level()).substr(0, 40), Error::UnexpectedEndOfInput},
        {"unknown field", unknown_field, Error::UnknownField},
        {"one byte over the limit", padded_document(MAX_LEVEL_FILE_BYTES + 1), Error::FileTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A level in play goes on untouched.
        GameState game;
        ASSERT_TRUE(play_level(game, small_level(), 4).has_value());
        game.play->frame_count = 99;
        const Result<void> opened = play_level_file_bytes(game, c.bytes);
        ASSERT_FALSE(opened.has_value());
        EXPECT_STREQ(error_name(opened.error()), error_name(c.error));
        ASSERT_TRUE(game.play && game.level);
        EXPECT_EQ(game.play->frame_count, 99u);
        EXPECT_EQ(game.level_index, 4u);
    }
}
