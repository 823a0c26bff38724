// The editor with real files: opening, the fallback for a missing file, saving.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_open.h"
#include "editor/ops/editor_save.h"
#include "editor_driving.h"
#include "level/level_file.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class EditorFile : public testing::Test {
  protected:
    // The directory name joins a random number and the test's name, so tests running at once in
    // separate processes are very unlikely to share one. Clearing the path before creating it
    // means a leftover directory of the same name cannot bring old files into the test.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tovekin-editor-" + std::to_string(std::random_device{}()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Only builds the path and touches nothing on disk, so tests can also use it for files that
    // must not exist.
    std::string path(const char* name) const { return (dir_ / name).string(); }

    void write(const char* name, const std::string& bytes) const {
        // The stream is a temporary that dies at the end of this statement, so the bytes are
        // flushed and the file is closed before a test opens it. Binary mode keeps line ends
        // untranslated, which the byte comparisons and exact sizes depend on.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    // Returns the whole file unchanged. A file that cannot be opened gives an empty string, not a
    // failure.
    std::string read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path dir_;
};

// One of the older documents: no finish_dialogue, no is_final_level, a dialogue line with
// its keys the other way round, a countdown and a timed spawn.
const std::string OLD_STYLE =
    R"({"tiles":[["air","grass"],["rock",3]],"start":{"row":0,"col":0},"finish":[],)"
    R"("carrots":[{"row":0,"col":1}],"enemies":[],)"
    R"("start_dialogue":[{"source":{"row":1,"col":1},"text":"Hi"}],"player_type":"kitty",)"
    R"("timed_spawns":[{"seconds":5,"spawn":{"pos":{"row":1,"col":0},"type":"jumper"}}],)"
    R"("timer":30})";

TEST_F(EditorFile, AMissingFileStartsANewLevelAndLeavesNoFileBehind) {
    Result<EditorState> state = open_editor(path("new.json"));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->level.tiles, std::vector<TileRow>(12, TileRow(12, TileKind::air)));
    // The state keeps the requested path although nothing is there yet, because a later save takes
    // its target from the state.
    EXPECT_EQ(state->path, path("new.json"));
    EXPECT_FALSE(fs::exists(path("new.json")));
}

TEST_F(EditorFile, OtherFailuresOfOpeningEndTheEditorWithTheirName) {
    // One byte over the limit of 1,048,576. The content is only spaces, so getting FileTooBig
    // shows that the size is reported ahead of any parse error.
    write("big.json", std::string(1048577, ' '));
    write("broken.json", "{\"tiles\":");
    write("unknown.json", R"({"name":1})");
    fs::create_directories(dir_ / "folder");
    // A regular file that the NotDir case uses as if it were a directory, by appending
    // "/level.json" to its path.
    write("file", "x");
    struct Case {
        std::string path;
        Error error;
    };
    const Case cases[] = {
        {path("big.json"), Error::FileTooBig},
        {path("broken.json"), Error::UnexpectedEndOfInput},
        {path("unknown.json"), Error::UnknownField},
        {path("folder"), Error::IsDir},
        {path("file") + "/level.json", Error::NotDir},
        {path("missing-folder") + "/level.json", Error::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Result<EditorState> state = open_editor(c.path);
        if (c.error == Error::FileNotFound) {
            // A missing directory is a missing file too: a new level, which cannot be saved.
            ASSERT_TRUE(state.has_value());
            // Opening cannot tell a missing directory from a missing file, so the problem only
            // shows here: saving does not create the parent directory.
            EXPECT_EQ(save_editor_level(*state), std::unexpected(Error::FileNotFound));
            continue;
        }
        ASSERT_FALSE(state.has_value());
        EXPECT_EQ(state.error(), c.error) << error_name(state.error());
    }
}

TEST_F(EditorFile, SavingWritesBothOptionalKeysAndKeepsWhatTheEditorDoesNotChange) {
    write("old.json", OLD_STYLE);
    Result<EditorState> state = open_editor(path("old.json"));
    ASSERT_TRUE(state.has_value());
    ASSERT_TRUE(save_editor_level(*state).has_value());
    // The expected text is the writer's fixed form, not the input's: tile number 3 becomes its
    // name, "text" comes before "source", and the absent start_facing, finish_dialogue and
    // is_final_level appear with their defaults. The timer and the timed spawn must come through
    // unchanged.
    EXPECT_EQ(read("old.json"),
              R"({"tiles":[["air","grass"],["rock","grass_bottom_right"]],)"
              R"("start":{"row":0,"col":0},"start_facing":"right","finish":[],)"
              R"("carrots":[{"row":0,"col":1}],"enemies":[],)"
              R"("start_dialogue":[{"text":"Hi","source":{"row":1,"col":1}}],)"
              R"("finish_dialogue":[],"is_final_level":false,"player_type":"kitty",)"
              R"("timed_spawns":[{"seconds":5,"spawn":{"pos":{"row":1,"col":0},"type":"jumper"}}],)"
              R"("timer":30})");
}

TEST_F(EditorFile, SavingTwiceWithoutChangesWritesIdenticalBytes) {
    write("level.json", OLD_STYLE);
    Result<EditorState> state = open_editor(path("level.json"));
    ASSERT_TRUE(state.has_value());
    EditorInput enter;
    // Enter is marked both held and newly pressed, so each pass counts as a fresh key press. The
    // frame only reports that a save is wanted; the test then has to do the saving itself.
    enter.held = enter.pressed = editor_key_bit(EditorKey::enter);
    for (int i = 0; i < 2; ++i) {
        Result<EditorFrameResult> frame = update_editor(*state, enter);
        ASSERT_TRUE(frame.has_value() && frame->save);
        ASSERT_TRUE(save_editor_level(*state).has_value());
        // The comparison is between the first and second save. The opened text would not do, since
        // the first save already rewrites it in the writer's form.
        if (i == 0) write("first.json", read("level.json"));
    }
    EXPECT_EQ(read("level.json"), read("first.json"));
}

TEST_F(EditorFile, ARaggedGridIsSavedRectangularAndReadsBackAsEdited) {
    // Rows of 1, 3 and 0 tiles cover short, longest and empty rows; the second file has no rows at
    // all.
    write("ragged.json",
          R"({"tiles":[["grass"],["dirt","rock","wood"],[]],"start":{"row":0,"col":0},)"
          R"("finish":[],"carrots":[],"enemies":[],"start_dialogue":[],"player_type":"nibly",)"
          R"("timed_spawns":[],"timer":null})");
    write("empty.json",
          R"({"tiles":[],"start":{"row":0,"col":0},"finish":[],"carrots":[],"enemies":[],)"
          R"("start_dialogue":[],"player_type":"nibly","timed_spawns":[],"timer":null})");
    for (const char* name : {"ragged.json", "empty.json"}) {
        SCOPED_TRACE(name);
        Result<EditorState> state = open_editor(path(name));
        ASSERT_TRUE(state.has_value());
        ASSERT_TRUE(save_editor_level(*state).has_value());
        Result<ParsedLevel> saved = read_level(read(name));
        ASSERT_TRUE(saved.has_value());
        // The state is compared after the save, so any padding must be in the editor's own grid as
        // well as in the file.
        EXPECT_EQ(saved->tiles, state->level.tiles);
        for (const TileRow& row : saved->tiles)
            EXPECT_EQ(row.size(), saved->tiles[0].size());
        EXPECT_FALSE(saved->tiles[0].empty());
    }
}

// The game reads files of up to 1,048,576 bytes: the editor saves a level of exactly that
// size and refuses one byte more with FileTooBig, keeping the file it saved before.
TEST_F(EditorFile, ASaveLongerThanTheGameReadsIsRefusedAndTheOldFileStaysWhole) {
    EditorState state = new_editor_state(path("big.json"));
    state.level.start_dialogue = {{"", std::nullopt}};
    // The size of the document with an empty text is everything except the letters. Each 'a' needs
    // no JSON escape and adds exactly one byte, so if this were 300, the text would get 1,048,276
    // letters and the file would land exactly on the limit.
    const size_t bare = level_document(state.level).size();
    state.level.start_dialogue[0].text.assign(MAX_LEVEL_FILE_BYTES - bare, 'a');
    ASSERT_TRUE(save_editor_level(state).has_value());
    const std::string largest = read("big.json");
    ASSERT_EQ(largest.size(), MAX_LEVEL_FILE_BYTES);
    EXPECT_TRUE(load_level_file(path("big.json")).has_value());

    state.level.start_dialogue[0].text += 'a';
    const Result<void> refused = save_editor_level(state);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), Error::FileTooBig);
    EXPECT_FALSE(save_failure_ends_editor(refused.error()));
    EXPECT_EQ(read("big.json"), largest);
    // Counts the directory's entries: only big.json may remain, so neither the successful nor the
    // refused save leaves an extra file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "nothing left beside the file";
}

// A failed save leaves the editor running: everything but running out of memory.
TEST_F(EditorFile, OnlyRunningOutOfMemoryWhileSavingEndsTheEditor) {
    for (Error error : {Error::FileTooBig, Error::AccessDenied, Error::Unexpected,
                        Error::FileNotFound, Error::IsDir, Error::SystemResources}) {
        EXPECT_FALSE(save_failure_ends_editor(error)) << error_name(error);
    }
    EXPECT_TRUE(save_failure_ends_editor(Error::OutOfMemory));
}

TEST_F(EditorFile, TheHistorySurvivesSaving) {
    write("level.json", OLD_STYLE);
    Result<EditorState> state = open_editor(path("level.json"));
    ASSERT_TRUE(state.has_value());
    // This first save puts the file into the writer's form. Without it, the bytes after the undo
    // would differ from OLD_STYLE even with the level fully restored.
    ASSERT_TRUE(save_editor_level(*state).has_value());
    const std::string opened = read("level.json");
    EditorInput paint;
    paint.mouse = over({0, 0});
    paint.left_button = true;
    run_frame(*state, paint);
    // A frame with no button down follows the painting frame, so the stroke is over before the
    // undo.
    run_frame(*state, EditorInput{});
    ASSERT_TRUE(save_editor_level(*state).has_value());
    // Guards against an empty pass: if painting had changed nothing, the final comparison would
    // hold without any undo.
    ASSERT_NE(read("level.json"), opened);

    // The undo comes after the painted level was saved, so it works only if saving leaves the
    // history in place.
    run_frame(*state, with_ctrl_pressed({}, EditorKey::z));
    ASSERT_TRUE(save_editor_level(*state).has_value());
    EXPECT_EQ(read("level.json"), opened);
}

}  // namespace
