// Ctrl+U against the real community service, started by the test on 127.0.0.1: the first
// publish asks for a name and keeps the token, the author's own F5 win goes with the upload
// and proves it at once, the same file again sends a new version of the same level, the same
// bytes from another file are refused, and a service that stopped gives a line and leaves
// the level as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "community/community_store.h"
#include "community/published_key.h"
#include "editor/jobs/publish_job.h"
#include "editor/ops/editor_keys.h"
#include "editor_driving.h"
#include "game/play_flow.h"
#include "level/read_level.h"
#include "server_process.h"
#include "shell/editor_session.h"

namespace {

EditorInput pressed(std::initializer_list<EditorKey> keys) {
    return editor_input(keys);
}
const EditorInput CTRL_U = pressed({EditorKey::left_control, PUBLISH_KEY});
const EditorInput ENTER = pressed({EditorKey::enter});

// Frames that type `text`, as many characters in each as a frame holds.
void type(PublishJob& job, const EditorState& state, std::u32string_view text) {
    for (size_t at = 0; at < text.size(); at += EDITOR_TYPED_MAX) {
        EditorInput in;
        for (const char32_t c : text.substr(at, EDITOR_TYPED_MAX))
            in.typed[in.typed_count++] = c;
        update_publish(job, state, in);
    }
}

// Plays the editor's level with F5 (or Shift+F5 from `start`), holding right until it is won
// or a minute of frames has gone by, and comes back to the editor.
EditorState play_right(EditorState state, std::optional<GridPos> start = std::nullopt) {
    ShellState shell;
    shell.editor = std::move(state);
    EXPECT_TRUE(play_here(shell, PlayHereRequest{start}).has_value());
    uint16_t previous = 0;
    for (int frame = 0; frame < 3600 && shell.game.play && !shell.game.play->won; ++frame) {
        const InputFrame input = input_after(previous, key_bit(Key::right));
        previous = input.held;
        FrameSounds sounds;
        EXPECT_TRUE(update_play_frame(shell.game, input, sounds).has_value());
        keep_own_win(shell);
    }
    EXPECT_TRUE(shell.game.play && shell.game.play->won);
    return std::move(*shell.editor);
}

struct PublishFromEditor : ::testing::Test {
    ServerProcess server;
    TempDir scratch;
    std::string url = "http://127.0.0.1:" + std::to_string(server.port);
    std::string record = scratch.path + "/community.json";
    PublishJob job = publish_job_for(url, record);

    EditorState editor_on(const std::string& file, int length) {
        Result<ParsedLevel> level = read_level(walk_level(length));
        EXPECT_TRUE(level.has_value());
        return editor_state_for(scratch.path + "/" + file, std::move(*level));
    }

    // Frames without input until the upload is done, for at most a minute.
    void run_until_done(const EditorState& state) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (job.step != PublishStep::done && std::chrono::steady_clock::now() < give_up) {
            update_publish(job, state, {});
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(job.step, PublishStep::done) << job.status;
    }

    // Ctrl+U, the name when it is asked for, the title typed over the one offered, Enter.
    void publish(const EditorState& state, std::u32string_view title,
                 std::u32string_view name = U"") {
        update_publish(job, state, CTRL_U);
        if (job.step == PublishStep::naming) {
            type(job, state, name);
            update_publish(job, state, ENTER);
        }
        ASSERT_EQ(job.step, PublishStep::titling);
        update_publish(job, state, pressed({EditorKey::end}));
        while (!job.field.text.empty())
            update_publish(job, state, pressed({EditorKey::backspace}));
        type(job, state, title);
        update_publish(job, state, ENTER);
    }

    const ServerAccount& account() {
        static CommunityRecord kept;
        kept = *load_community_record(record);
        const ServerAccount* found = find_account(kept, url);
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

}  // namespace

TEST_F(PublishFromEditor, TheAuthorsOwnWinProvesTheUploadAndTheSameFileAgainUpdatesIt) {
    EditorState state = play_right(editor_on("walk.json", 6));
    const std::optional<std::string> win = own_win_replay(state);
    ASSERT_TRUE(win.has_value());

    publish(state, U"A walk", U"ann");
    run_until_done(state);
    EXPECT_EQ(job.status, "level 1: proven");
    EXPECT_FALSE(job.failed);
    EXPECT_EQ(publish_lines(job).front(), "\"A walk\"");
    EXPECT_EQ(account().name, "ann");
    EXPECT_FALSE(account().token.empty());
    EXPECT_EQ(published_id(account(), published_file_key(state.path)), 1);
    // The bytes Enter would save, and the win that went with them.
    EXPECT_EQ(get(server, "/api/levels/1/file").body, saved_bytes(state));
    const nlohmann::json proof = get(server, "/api/levels/1", account().token).json()["proof"];
    EXPECT_EQ(proof["frames_searched"], 0) << "proven by the win, not by a search: " << proof;
    EXPECT_EQ(get(server, "/api/levels/1/replay").body, *win);

    // Edited since the win: a new version of level 1, sent without a replay and proven by
    // the service's own search; the token kept asks for no name.
    run_frame(state, EditorInput{.mouse = over({0, 0}), .left_button = true});
    run_frame(state, EditorInput{.mouse = over({0, 0})});
    EXPECT_FALSE(own_win_replay(state).has_value());
    publish(state, U"A walk, again");
    EXPECT_EQ(publish_lines(job).back(), "sending a new version");
    run_until_done(state);
    EXPECT_EQ(job.status, "level 1: proven");
    const nlohmann::json detail = get(server, "/api/levels/1", account().token).json();
    EXPECT_EQ(detail["version"], 2);
    EXPECT_EQ(detail["title"], "A walk, again");
    EXPECT_EQ(get(server, "/api/levels/1/file").body, saved_bytes(state));
}

TEST_F(PublishFromEditor, TheSameBytesFromAnotherFileAreRefusedWithTheLevelThatHasThem) {
    const EditorState first = editor_on("one.json", 5);
    publish(first, U"One", U"bo");
    run_until_done(first);
    EXPECT_EQ(job.status, "level 1: proven");

    const EditorState copy = editor_on("copy.json", 5);
    publish(copy, U"Copy");
    run_until_done(copy);
    EXPECT_TRUE(job.status.starts_with("refused: ")) << job.status;
    EXPECT_TRUE(job.failed);
    EXPECT_NE(job.status.find('1'), std::string::npos) << job.status;
    EXPECT_FALSE(published_id(account(), published_file_key(copy.path)).has_value());
}

TEST_F(PublishFromEditor, AStoppedServiceGivesALineAndTheLevelStaysAsItWas) {
    EditorState state = editor_on("walk.json", 4);
    run_frame(state, EditorInput{.mouse = over({0, 1}), .left_button = true});
    run_frame(state, EditorInput{.mouse = over({0, 1})});
    const std::string before = saved_bytes(state);
    ASSERT_TRUE(has_unsaved_changes(state));

    update_publish(job, state, CTRL_U);
    ASSERT_EQ(job.step, PublishStep::naming);
    server.stop();
    type(job, state, U"cy");
    update_publish(job, state, ENTER);
    update_publish(job, state, ENTER);  // the title offered: the file's name
    run_until_done(state);
    EXPECT_TRUE(job.status.starts_with("cannot reach " + url)) << job.status;
    EXPECT_TRUE(job.failed);
    EXPECT_EQ(saved_bytes(state), before);
    EXPECT_TRUE(has_unsaved_changes(state));
    EXPECT_EQ(load_community_record(record)->accounts.size(), 0u) << "no author was made";
}

TEST_F(PublishFromEditor, EscapeGivesUpAndShiftF5WinsAreNotSent) {
    EditorState state = editor_on("walk.json", 6);
    update_publish(job, state, CTRL_U);
    ASSERT_TRUE(publish_has_keyboard(job));
    update_publish(job, state, pressed({EditorKey::escape}));
    EXPECT_EQ(job.step, PublishStep::idle);
    EXPECT_FALSE(publish_shown(job));

    // From the cursor the win is no proof of the level's own start.
    state = play_right(std::move(state), GridPos{1, 2});
    EXPECT_FALSE(state.own_win.has_value());
    EXPECT_FALSE(own_win_replay(state).has_value());
}

TEST(PublishWithoutServer, CtrlUDoesNothing) {
    EditorState state = new_editor_state("/tmp/none.json");
    PublishJob job = publish_job_for("", "/nonexistent/community.json");
    update_publish(job, state, CTRL_U);
    EXPECT_EQ(job.step, PublishStep::idle);
    EXPECT_TRUE(publish_lines(job).empty());
}
