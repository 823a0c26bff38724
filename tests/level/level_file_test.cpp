// Reading a level file from disk: the size limit and the operating system's failures.

#include "level/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "level_text.h"
#include "path_cases.h"
#include "scratch_dir.h"

namespace {

TEST(LevelFile, ReadsUpToTheLimitAndNoMore) {
    ScratchDir dir;
    // The content is no level at all: read_level_file only fetches bytes and leaves parsing to
    // load_level_file.
    write_bytes(dir / "limit", std::string(MAX_LEVEL_FILE_BYTES, 'a'));
    write_bytes(dir / "over", std::string(MAX_LEVEL_FILE_BYTES + 1, 'a'));
    write_bytes(dir / "empty", "");

    const Result<std::string> limit = read_level_file(dir / "limit");
    ASSERT_TRUE(limit.has_value());
    EXPECT_EQ(limit->size(), MAX_LEVEL_FILE_BYTES);
    EXPECT_EQ(read_level_file(dir / "over"), std::unexpected(Error::FileTooBig));
    // An empty file is a successful read of no bytes, not an error.
    EXPECT_EQ(read_level_file(dir / "empty"), std::string());
}

TEST(LevelFile, LoadsAValidLevelOfExactlyTheLimit) {
    ScratchDir dir;
    std::string document = minimal_document();
    // Spaces after the closing brace are plain JSON whitespace, so the padded document still reads
    // as the minimal level. One more space puts the second file over the limit.
    document.resize(MAX_LEVEL_FILE_BYTES, ' ');
    write_bytes(dir / "limit.json", document);
    write_bytes(dir / "over.json", document + " ");

    const Result<ParsedLevel> level = load_level_file(dir / "limit.json");
    ASSERT_TRUE(level.has_value()) << error_name(level.error());
    EXPECT_EQ(*level, minimal_level());
    EXPECT_EQ(load_level_file(dir / "over.json"), std::unexpected(Error::FileTooBig));
}

TEST(LevelFile, ReadsANameWithSpacesAndAccents) {
    ScratchDir dir;
    std::filesystem::create_directory(utf8_path(dir / "mes niveaux"));
    // The path has a space in both folder and file name, and characters that take two and three
    // bytes in UTF-8.
    const std::string path = dir / "mes niveaux/\u00e9t\u00e9 \u2603.json";
    write_bytes(path, minimal_document());
    const Result<ParsedLevel> level = load_level_file(path);
    ASSERT_TRUE(level.has_value()) << error_name(level.error());
    EXPECT_EQ(*level, minimal_level());
}

TEST(LevelFile, PassesOnTheReadersError) {
    ScratchDir dir;
    // The file itself can be read; the error comes from parsing and must arrive unchanged.
    write_bytes(dir / "bad.json", document_with("name", "1"));
    EXPECT_EQ(load_level_file(dir / "bad.json"), std::unexpected(Error::UnknownField));
}

TEST(LevelFile, NamesOperatingSystemFailures) {
    ScratchDir dir;
    write_bytes(dir / "file", "{}");
    std::filesystem::create_directory(dir / "folder");
    const PathCase cases[] = {
        {"", Error::FileNotFound},
        {dir / "missing.json", Error::FileNotFound},
        {dir / "missing/level.json", Error::FileNotFound},
        {dir / "folder", Error::IsDir},
        {dir / "file/level.json", Error::NotDir},
        {dir / "file/", Error::NotDir},
        {dir / std::string(300, 'n'), Error::NameTooLong},
        {dir / std::string("nul\0byte", 8), Error::BadPathName},
    };
    expect_path_errors(cases, [](const std::string& path) { return read_level_file(path); });
}

}  // namespace
