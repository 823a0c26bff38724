// F6, headless: the proof finds the win of a level that has one and traces its route, says
// "no win" for one that has none, "impossible" at once for one that lint knows has none,
// proves the level as it stands rather than its file, and is cancelled and cleared by F6
// again and by every kind of edit, but by nothing else.
// Built twice: with the desktop's runner (a thread) and with the browser's (slices).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "editor/jobs/proof_job.h"
#include "editor/jobs/proof_status_text.h"
#include "editor/ops/edit_history.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_state.h"
#include "editor_driving.h"
#include "level/level_file.h"

namespace {

using K = EditorKey;
using namespace std::chrono_literals;

EditorInput keys(std::initializer_list<K> pressed, std::initializer_list<K> held = {},
                 Vec2 mouse = {}) {
    return editor_input(pressed, held, mouse);
}

const EditorInput NOTHING;
const EditorInput F6 = keys({K::f6});

// One editor frame after its drawing, as the window runs it: the edits, then the proof.
void frame(EditorState& state, ProofJob& job, const EditorInput& in) {
    ASSERT_TRUE(update_editor(state, in).has_value());
    update_proof(job, state, in);
}

// Frames without input until the proof is no longer searching. The bound only keeps a
// broken search from hanging the test; nothing here depends on how fast it is.
void until_proved(EditorState& state, ProofJob& job) {
    const auto give_up = std::chrono::steady_clock::now() + 10min;
    while (job.status == ProofStatus::searching && std::chrono::steady_clock::now() < give_up) {
        frame(state, job, NOTHING);
        std::this_thread::sleep_for(1ms);  // the rest of a frame
    }
}

EditorState fixture(const char* name) {
    const std::string path = std::string(SOLVE_LEVELS) + "/" + name + ".json";
    Result<ParsedLevel> level = load_level_file(path);
    EXPECT_TRUE(level.has_value()) << path;
    return editor_state_for(path, level ? *level : Level{});
}

// A level whose search goes on for the whole time limit: a countdown no search can see
// through (18 hours of play), on a floor.
EditorState endless() {
    Level level;
    level.tiles.assign(8, TileRow(8, TileKind::air));
    level.tiles[7].assign(8, TileKind::grass);
    level.start = {6, 1};
    level.timer = 65535;
    return editor_state_for("endless.json", level);
}

GridPos cell_of(Vec2 point) {
    return {uint16_t(point.y / TILE_SIZE), uint16_t(point.x / TILE_SIZE)};
}

Vec2 cell_centre(GridPos cell) {
    return {cell.col * float(TILE_SIZE) + TILE_SIZE / 2.0f,
            cell.row * float(TILE_SIZE) + TILE_SIZE / 2.0f};
}

void expect_cleared(const ProofJob& job) {
    EXPECT_EQ(job.status, ProofStatus::idle);
    EXPECT_EQ(job.runner, nullptr);
    EXPECT_FALSE(job.route.has_value());
    EXPECT_TRUE(proof_status_lines(job).empty());
}

TEST(Proof, FindsTheWinOfALevelThatHasOneAndItsRouteEndsOnTheFinishCell) {
    for (const char* name : {"long_jump", "high_jump"}) {
        SCOPED_TRACE(name);
        EditorState state = fixture(name);
        ProofJob job;
        frame(state, job, F6);
        until_proved(state, job);
        ASSERT_EQ(job.status, ProofStatus::won);
        ASSERT_TRUE(job.route.has_value());
        EXPECT_GT(job.win_frames, 0u);
        // The route starts at the player's start and ends where the level is won: the
        // middle of a player whose box reaches into the finish cell.
        ASSERT_FALSE(job.route->legs.empty());
        ASSERT_FALSE(job.route->legs.back().empty());
        EXPECT_EQ(cell_of(job.route->legs.front().front()), state.level.start);
        ASSERT_TRUE(job.route->won_at.has_value());
        const Vec2 end = job.route->legs.back().back();
        EXPECT_EQ(end.x, job.route->won_at->x);
        EXPECT_EQ(end.y, job.route->won_at->y);
        ASSERT_EQ(state.level.finish.size(), 1u);
        const Vec2 finish = cell_centre(state.level.finish[0]);
        EXPECT_LT(std::abs(job.route->won_at->x - finish.x), TILE_SIZE);
        EXPECT_LT(std::abs(job.route->won_at->y - finish.y), TILE_SIZE);
        const std::vector<std::string> lines = proof_status_lines(job);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("won in " + std::to_string(job.win_frames) + " frames"),
                  std::string::npos)
            << lines[0];
        EXPECT_EQ(job.runner, nullptr);
        // Nothing was written or changed.
        EXPECT_TRUE(state.history.steps.empty());
    }
}

// The finish cell walled in, but for a slanted ceiling over it: lint counts its open half
// as a way in, so only the search finds that no box passes.
EditorState walled_under_a_slant() {
    EditorState state = fixture("walled_finish");
    state.level.tiles[1][8] = TileKind::grass_top_left;
    return state;
}

TEST(Proof, ALevelThatCannotBeWonReportsNoWinAndHowFarItGot) {
    EditorState state = walled_under_a_slant();
    ProofJob job;
    frame(state, job, F6);
    until_proved(state, job);
    ASSERT_EQ(job.status, ProofStatus::no_win);
    EXPECT_FALSE(job.route.has_value());
    EXPECT_FALSE(job.progress.best.empty());
    const std::vector<std::string> lines = proof_status_lines(job);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no win"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "best: " + job.progress.best);
}

TEST(Proof, ALevelLintKnowsCannotBeWonEndsAtOnceAsImpossibleWithoutASearch) {
    EditorState state = fixture("walled_finish");
    ProofJob job;
    frame(state, job, F6);
    ASSERT_EQ(job.status, ProofStatus::impossible);
    EXPECT_EQ(job.runner, nullptr);
    EXPECT_EQ(job.progress.states, 0u);
    EXPECT_FALSE(job.route.has_value());
    // The outcome and its reason; the proof's box wraps the reason to its width.
    EXPECT_EQ(proof_status_lines(job),
              (std::vector<std::string>{"F6: impossible",
                                        "no open way leads from the start to a finish cell, "
                                        "and there is no countdown"}));
    // It stays until F6 again or an edit, like any outcome.
    frame(state, job, NOTHING);
    EXPECT_EQ(job.status, ProofStatus::impossible);
    frame(state, job, F6);
    expect_cleared(job);
    EXPECT_TRUE(job.impossible_reason.empty());
    frame(state, job, F6);
    ASSERT_EQ(job.status, ProofStatus::impossible);
    frame(state, job, keys({K::c}, {K::left_shift}, over({0, 1})));
    expect_cleared(job);
}

TEST(Proof, ProvesTheLevelAsItStandsNotItsFile) {
    // The wall around the finish cell opened by painting air over its left side: the level
    // in the file still cannot be won, the one in the editor can.
    EditorState state = fixture("walled_finish");
    state.brush = TileKind::air;
    EditorInput paint = keys({}, {}, over({2, 7}));
    paint.left_button = true;
    ProofJob job;
    frame(state, job, paint);
    frame(state, job, NOTHING);
    frame(state, job, F6);
    until_proved(state, job);
    EXPECT_EQ(job.status, ProofStatus::won);
}

TEST(Proof, F6AgainCancelsTheSearchAndThenStartsANewOne) {
    EditorState state = endless();
    ProofJob job;
    frame(state, job, F6);
    ASSERT_EQ(job.status, ProofStatus::searching);
    ASSERT_NE(job.runner, nullptr);
    frame(state, job, F6);
    expect_cleared(job);
    // Held down, F6 does nothing more.
    frame(state, job, keys({}, {K::f6}));
    expect_cleared(job);
    frame(state, job, F6);
    EXPECT_EQ(job.status, ProofStatus::searching);
    const std::vector<std::string> lines = proof_status_lines(job);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("searching"), std::string::npos) << lines[0];
}

TEST(Proof, F6HidesAWinFoundAndShowsItAgainWhenPressedOnceMore) {
    EditorState state = fixture("long_jump");
    ProofJob job;
    frame(state, job, F6);
    until_proved(state, job);
    ASSERT_EQ(job.status, ProofStatus::won);
    frame(state, job, F6);
    expect_cleared(job);
    frame(state, job, F6);
    until_proved(state, job);
    EXPECT_EQ(job.status, ProofStatus::won);
}

// Every kind of edit: each changes the level the proof was for.
struct Edit {
    const char* name;
    std::vector<EditorInput> frames;
};

std::vector<Edit> edits() {
    EditorInput paint = keys({}, {}, over({0, 0}));
    paint.left_button = true;
    return {
        {"a stroke of paint", {paint}},
        {"a row duplicated", {keys({K::down}, {K::left_shift}, over({2, 2}))}},
        {"a column deleted", {keys({K::left}, {K::left_shift}, over({2, 2}))}},
        {"a carrot placed", {keys({K::c}, {K::left_shift}, over({1, 1}))}},
        {"an enemy placed", {keys({K::grave}, {K::left_shift}, over({1, 1}))}},
        {"the start moved", {keys({K::b}, {K::left_shift}, over({1, 1}))}},
        {"a carrot removed", {keys({K::backspace}, {}, over({0, 1}))}},
        {"an undo", {keys({K::z}, {K::left_control})}},
        {"a redo", {keys({K::y}, {K::left_control})}},
    };
}

// Before the proof: two edits and an undo, so that both an undo and a redo can follow, and
// a carrot to remove.
void prepare(EditorState& state) {
    state.level.carrots.push_back({0, 1});
    ProofJob unused;
    frame(state, unused, keys({K::c}, {K::left_shift}, over({0, 2})));
    frame(state, unused, keys({K::c}, {K::left_shift}, over({0, 3})));
    frame(state, unused, keys({K::z}, {K::left_control}));
    ASSERT_TRUE(can_undo(state.history));
    ASSERT_TRUE(can_redo(state.history));
}

TEST(Proof, EveryKindOfEditCancelsASearchThatIsRunning) {
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.name);
        EditorState state = endless();
        prepare(state);
        ProofJob job;
        frame(state, job, F6);
        ASSERT_EQ(job.status, ProofStatus::searching);
        for (const EditorInput& in : edit.frames)
            frame(state, job, in);
        expect_cleared(job);
    }
}

TEST(Proof, EveryKindOfEditClearsTheRouteOfAWin) {
    EditorState proved = fixture("long_jump");
    prepare(proved);
    ProofJob found;
    frame(proved, found, F6);
    until_proved(proved, found);
    ASSERT_EQ(found.status, ProofStatus::won);
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.name);
        EditorState state = proved;
        ProofJob job;
        job.status = found.status;
        job.level_version = found.level_version;
        job.route = found.route;
        for (const EditorInput& in : edit.frames)
            frame(state, job, in);
        expect_cleared(job);
    }
}

TEST(Proof, WhatIsNoEditLeavesTheSearchRunning) {
    EditorInput pick = keys({}, {}, over({1, 1}));
    pick.right_pressed = true;
    EditorInput wheel = keys({}, {}, over({1, 1}));
    wheel.wheel = 1;
    EditorInput drag = keys({}, {}, over({1, 1}));
    drag.middle_button = true;
    drag.mouse_moved = {5, 5};
    const std::vector<Edit> views = {
        {"scrolling", {keys({K::right}), keys({}, {K::right})}},
        {"a brush chosen", {keys({K::seven})}},
        {"the zoom halved", {keys({K::minus})}},
        {"the author's view", {keys({K::f1})}},
        {"the brush picked", {pick}},
        {"the wheel", {wheel}},
        {"the view dragged", {drag}},
        {"an undo with nothing to undo", {keys({K::z}, {K::left_control})}},
        {"a stroke that changes nothing", {[] {
             EditorInput in = keys({}, {}, over({0, 0}));
             in.left_button = true;
             return in;
         }()}},
    };
    for (const Edit& view : views) {
        SCOPED_TRACE(view.name);
        EditorState state = endless();
        state.brush = TileKind::air;  // the cell painted is air already
        ProofJob job;
        frame(state, job, F6);
        for (const EditorInput& in : view.frames)
            frame(state, job, in);
        EXPECT_EQ(job.status, ProofStatus::searching);
        EXPECT_NE(job.runner, nullptr);
    }
}

TEST(Proof, SavingLeavesAWinShown) {
    EditorState state = fixture("long_jump");
    ProofJob job;
    frame(state, job, F6);
    until_proved(state, job);
    ASSERT_EQ(job.status, ProofStatus::won);
    mark_saved(state);  // what a save does to the state
    frame(state, job, NOTHING);
    EXPECT_EQ(job.status, ProofStatus::won);
    EXPECT_TRUE(job.route.has_value());
}

}  // namespace
