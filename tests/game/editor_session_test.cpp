// The editor as a screen of the shell, run headless: F5 plays the level as it stands and
// every way out of it comes back to the editor as it was; Tab plays what was saved.
#include "shell/editor_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <unistd.h>

#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_save.h"
#include "editor_driving.h"
#include "fixture.h"
#include "game/play_flow.h"
#include "level/write_level.h"
#include "sim/grid.h"

namespace {

namespace fs = std::filesystem;

EditorInput editor_keys(std::initializer_list<EditorKey> pressed, GridPos at = {},
                        std::initializer_list<EditorKey> held = {}) {
    return editor_input(pressed, held, over(at));
}

EditorInput paint_at(GridPos at) {
    EditorInput in;
    in.mouse = over(at);
    in.left_button = true;
    return in;
}

InputFrame play_keys(std::initializer_list<Key> keys) {
    InputFrame input = held(keys);
    input.pressed = input.held;
    return input;
}

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A level that is not won or lost on its own: a far finish cell, one sleeping crawler.
Level quiet_level() {
    Level level = level_from_map({
        "S..............................k",
        "################################",
    });
    level.finish = {{0, 30}};
    level.start_dialogue = {{"Hi", std::nullopt}};
    return level;
}

// Everything of the editor that coming back from play must find as it was.
struct EditorSnapshot {
    std::string document;
    std::deque<uint64_t> versions;
    uint64_t current = 0;
    size_t steps = 0;
    size_t undone = 0;
    Vec2 camera_target;
    float zoom = 0;
    TileKind brush = TileKind::air;
    bool author_view = false;
    std::optional<uint64_t> saved_version;
};

EditorSnapshot snapshot(const EditorState& state) {
    return {level_document(state.level),
            state.history.versions,
            current_version(state.history),
            state.history.steps.size(),
            state.history.undone,
            state.camera.target,
            state.camera.zoom,
            state.brush,
            state.author_view,
            state.saved_version};
}

void expect_same(const EditorSnapshot& a, const EditorSnapshot& b, const std::string& name) {
    EXPECT_EQ(a.document, b.document) << name;
    EXPECT_EQ(a.versions, b.versions) << name;
    EXPECT_EQ(a.current, b.current) << name;
    EXPECT_EQ(a.steps, b.steps) << name;
    EXPECT_EQ(a.undone, b.undone) << name;
    EXPECT_EQ(a.camera_target.x, b.camera_target.x) << name;
    EXPECT_EQ(a.camera_target.y, b.camera_target.y) << name;
    EXPECT_EQ(a.zoom, b.zoom) << name;
    EXPECT_EQ(a.brush, b.brush) << name;
    EXPECT_EQ(a.author_view, b.author_view) << name;
    EXPECT_EQ(a.saved_version, b.saved_version) << name;
}

// The shell of the edit-and-play mode on a level file in a folder of its own.
struct Session {
    fs::path folder;
    fs::path file;
    ShellState shell;

    explicit Session(Level level) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() /
                 ("tovekin-play-here-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "level.json";
        shell.editor = editor_state_for(file.string(), std::move(level));
    }
    ~Session() { fs::remove_all(folder); }

    EditorState& editor() { return *shell.editor; }

    // One editor frame as the shell runs it, headless: a play-here request is followed.
    void edit(const EditorInput& input) {
        ASSERT_FALSE(shell.game.play);
        const Result<EditorFrameResult> frame = update_editor(editor(), input);
        ASSERT_TRUE(frame.has_value());
        if (frame->play_here) {
            ASSERT_TRUE(play_here(shell, *frame->play_here).has_value());
        }
    }
    void play(InputFrame input = {}) {
        ASSERT_TRUE(shell.game.play);
        FrameSounds sounds;
        ASSERT_TRUE(update_play_frame(shell.game, input, sounds).has_value());
    }

    // Some history, a brush, a zoom and the author's view, as an author leaves them.
    void make_edits() {
        for (uint16_t col = 3; col < 6; ++col)
            edit(paint_at({0, col}));
        edit({});                                                             // the stroke ends
        edit(paint_at({0, 8}));                                               // a second stroke,
        edit({});                                                             //
        edit(editor_keys({EditorKey::z}, {}, {EditorKey::left_control}));     // undone
        edit(editor_keys({EditorKey::c}, {0, 10}, {EditorKey::left_shift}));  // a carrot
        edit(editor_keys({EditorKey::u, EditorKey::minus, EditorKey::f1}));   // rock, zoom, view
    }
};

// How the level in play is ended.
enum class End { none, defeat, victory };

}  // namespace

TEST(PlayHere, EveryWayOutOfTheLevelComesBackToTheEditorAsItWasLeft) {
    struct Case {
        const char* name;
        bool final_level;
        End end;
        std::initializer_list<std::initializer_list<Key>> frames;  // pressed, one per frame
    };
    const Case cases[] = {
        {"Backspace from the pause", false, End::none, {{Key::escape}, {Key::backspace}}},
        {"Escape on the defeat overlay", false, End::defeat, {{Key::escape}}},
        {"Escape on the victory overlay", false, End::victory, {{Key::escape}}},
        {"Enter on the victory overlay", false, End::victory, {{Key::enter}}},
        {"Enter while the final level fades out", true, End::victory, {{}, {}, {Key::enter}}},
        {"Escape while the final level fades out", true, End::victory, {{}, {Key::escape}}},
    };
    for (const Case& c : cases) {
        Level level = quiet_level();
        level.is_final_level = c.final_level;
        Session session(level);
        session.make_edits();
        const EditorSnapshot before = snapshot(session.editor());
        const Level edited = session.editor().level;

        session.edit(editor_keys({PLAY_HERE_KEY}));
        ASSERT_TRUE(playing_here(session.shell)) << c.name;
        EXPECT_EQ(*session.shell.game.level, edited) << c.name;  // unsaved edits are played
        EXPECT_EQ(session.shell.game.play->dialogue.lines.size(), 1u) << c.name;
        // The start dialogue: Enter, let go, Enter again (a play from F5 is recorded, and a
        // key pressed anew in the very next frame could not be replayed).
        session.play(play_keys({Key::enter}));
        session.play();
        session.play(play_keys({Key::enter}));
        ASSERT_TRUE(session.shell.game.play->dialogue.lines.empty()) << c.name;
        session.play(held({Key::right}));  // the author plays a little
        if (c.end != End::none) {
            session.shell.game.play->over = true;
            session.shell.game.play->won = c.end == End::victory;
        }
        for (std::initializer_list<Key> keys : c.frames) {
            ASSERT_TRUE(session.shell.game.play) << c.name;
            session.play(play_keys(keys));
        }
        EXPECT_FALSE(session.shell.game.play) << c.name;
        EXPECT_FALSE(session.shell.game.level) << c.name;
        ASSERT_TRUE(session.shell.editor) << c.name;
        expect_same(snapshot(session.editor()), before, c.name);
        EXPECT_EQ(session.editor().level, edited) << c.name;
        EXPECT_FALSE(fs::exists(session.file)) << c.name << ": playing here wrote the file";
    }
}

TEST(PlayHere, TheEndingOfAFinalLevelStaysUntilEnterOrEscape) {
    Level level = quiet_level();
    level.is_final_level = true;
    level.start_dialogue.clear();
    Session session(level);
    session.edit(editor_keys({PLAY_HERE_KEY}));
    session.shell.game.play->over = session.shell.game.play->won = true;
    // The fade, the picture and long after it: Backspace is no way out.
    for (int i = 0; i < 400; ++i)
        session.play(play_keys({Key::backspace}));
    ASSERT_TRUE(session.shell.game.flow.ending_shown);
    ASSERT_TRUE(session.shell.game.play);
    session.play(play_keys({Key::escape}));
    EXPECT_FALSE(session.shell.game.play);
    EXPECT_TRUE(session.shell.editor);
}

TEST(PlayHere, EnterOnTheDefeatOverlayRetriesTheLevelAsEdited) {
    Session session(quiet_level());
    session.make_edits();
    const EditorSnapshot before = snapshot(session.editor());
    session.edit(editor_keys({PLAY_HERE_KEY}));
    session.play(play_keys({Key::enter}));
    session.play();
    session.play(play_keys({Key::enter}));
    session.play(held({Key::right}));
    session.shell.game.play->over = true;
    session.shell.game.play->health = 0;
    session.play(play_keys({Key::enter}));

    ASSERT_TRUE(playing_here(session.shell));
    EXPECT_FALSE(session.shell.game.play->over);
    EXPECT_EQ(session.shell.game.play->frame_count, 0u);
    EXPECT_EQ(session.shell.game.play->player_pos, cell_corner(session.editor().level.start));
    EXPECT_EQ(*session.shell.game.level, session.editor().level);
    expect_same(snapshot(session.editor()), before, "after the retry");
    // And the retried level still goes back to the editor.
    session.play(play_keys({Key::escape}));
    session.play(play_keys({Key::backspace}));
    EXPECT_FALSE(session.shell.game.play);
    expect_same(snapshot(session.editor()), before, "back from the retried level");
}

TEST(PlayHere, ShiftStartsAtTheCursorCellFacingAsTheLevelStarts) {
    Level level = quiet_level();
    level.start_facing = Facing::left;
    Session session(level);
    const GridPos cursor{0, 7};
    session.edit(editor_keys({PLAY_HERE_KEY}, cursor, {EditorKey::right_shift}));
    ASSERT_TRUE(playing_here(session.shell));
    EXPECT_EQ(session.shell.game.level->start, cursor);
    EXPECT_EQ(session.shell.game.play->player_pos, cell_corner(cursor));
    EXPECT_EQ(session.shell.game.play->facing, Facing::left);
    // Only the copy in play starts there.
    EXPECT_EQ(session.editor().level.start, (GridPos{0, 0}));

    // Without shift, the level's own start wherever the mouse is.
    session.play(play_keys({Key::escape}));
    session.play(play_keys({Key::backspace}));
    session.edit(editor_keys({PLAY_HERE_KEY}, cursor));
    EXPECT_EQ(session.shell.game.level->start, (GridPos{0, 0}));
    EXPECT_EQ(session.shell.game.play->player_pos, cell_corner({0, 0}));
}

TEST(PlayHere, TheFrameOfF5IsPlayedWithItsOwnEditsAndClosesTheStroke) {
    Session session(quiet_level());
    EditorInput paint_and_play = paint_at({0, 12});
    paint_and_play.pressed = paint_and_play.held = editor_key_bit(PLAY_HERE_KEY);
    session.edit(paint_and_play);
    ASSERT_TRUE(playing_here(session.shell));
    EXPECT_EQ(session.shell.game.level->tiles[0][12], TileKind::grass);
    session.play(play_keys({Key::escape}));
    session.play(play_keys({Key::backspace}));
    // Back with the button still held: the next cell painted is an undo step of its own.
    session.edit(paint_at({0, 13}));
    session.edit({});
    EXPECT_EQ(session.editor().history.steps.size(), 2u);
}

TEST(PlayHere, WritesNothingAndLeavesTheSavedFileAsItWas) {
    Session session(quiet_level());
    ASSERT_TRUE(save_editor_level(session.editor()).has_value());
    mark_saved(session.editor());
    const std::string saved = file_bytes(session.file);
    session.make_edits();
    session.edit(editor_keys({PLAY_HERE_KEY}));
    session.play(play_keys({Key::escape}));
    session.play(play_keys({Key::backspace}));
    EXPECT_EQ(file_bytes(session.file), saved);
    EXPECT_TRUE(has_unsaved_changes(session.editor()));
    EXPECT_EQ(std::distance(fs::directory_iterator(session.folder), fs::directory_iterator()), 1);
}

TEST(PlayHere, CloseRequestsAreDroppedWhileTheEditorOrItsLevelRuns) {
    Session session(quiet_level());
    EXPECT_FALSE(honours_close_request(session.shell));
    session.edit(editor_keys({PLAY_HERE_KEY}));
    EXPECT_FALSE(honours_close_request(session.shell));
    ASSERT_TRUE(save_editor_level(session.editor()).has_value());
    session.play(play_keys({Key::escape}));
    session.play(play_keys({Key::backspace}));
    ASSERT_TRUE(leave_editor(session.shell).has_value());
    EXPECT_TRUE(honours_close_request(session.shell));
}

TEST(LeaveEditor, TabPlaysTheFileAsSavedNotTheUnsavedEdits) {
    Session session(quiet_level());
    ASSERT_TRUE(save_editor_level(session.editor()).has_value());
    const Level saved = session.editor().level;
    session.make_edits();
    ASSERT_TRUE(leave_editor(session.shell).has_value());
    EXPECT_FALSE(session.shell.editor);
    ASSERT_TRUE(session.shell.game.play);
    EXPECT_EQ(*session.shell.game.level, saved);
    EXPECT_EQ(session.shell.game.level_index, 0u);
    EXPECT_EQ(session.shell.game.play->dialogue.lines.size(), 1u);
    // A level from the file is an ordinary level: a win goes on to catalogue entry 1.
    session.shell.game.play->dialogue = {};
    session.shell.game.play->over = session.shell.game.play->won = true;
    session.play(play_keys({Key::enter}));
    ASSERT_TRUE(session.shell.game.play);
    EXPECT_EQ(session.shell.game.level_index, 1u);
}

TEST(LeaveEditor, ANewLevelNeverSavedIsFileNotFound) {
    Session session(quiet_level());
    session.shell.editor = new_editor_state(session.file.string());
    session.make_edits();
    const Result<void> left = leave_editor(session.shell);
    ASSERT_FALSE(left.has_value());
    EXPECT_EQ(left.error(), Error::FileNotFound);
    EXPECT_FALSE(fs::exists(session.file));
}
