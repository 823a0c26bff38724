// The in-process proof and the replay check of clears.

#include <gtest/gtest.h>

#include "proving/prove_level.h"
#include "proving/replay_play.h"
#include "proving_fixtures.h"
#include "rapidjson/document.h"
#include "sim/sim_version.h"

namespace {

// Frames first, then seconds. It is enough for the solver to win level 1, which the tests below
// rely on, and too little to count on for level 4.
constexpr SearchBudget SMALL_SEARCH{2'000'000, 60};

TEST(ProveLevel, BuiltInLevelsAreProvenByTheirReplaysWithoutASearch) {
    for (int n = 1; n <= BUILT_IN_LEVELS; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string replay = built_in_replay(n);
        // No search at all: a proof that needed one would come back unproven.
        const Result<ProofOutcome> proof = prove_level({built_in_level(n), replay}, {0, 0});
        ASSERT_TRUE(proof) << error_name(proof.error());
        EXPECT_EQ(proof->status, ProofStatus::Proven) << proof->reason;
        EXPECT_TRUE(proof->by_authors_replay);
        EXPECT_EQ(proof->replay_script, replay);
        EXPECT_EQ(proof->figures.frames_searched, 0);
        EXPECT_GT(proof->figures.route_frames, 0);
        // The difficulty stored in the outcome must be the one its own figures give.
        EXPECT_EQ(proof->difficulty, difficulty_from_proof(proof->figures));
        EXPECT_EQ(proof->sim_version, sim_version);
        const Result<std::optional<int64_t>> clear = replay_wins(built_in_level(n), replay);
        ASSERT_TRUE(clear);
        // replay_wins plays the script apart from the proof, and both must count the same number
        // of frames up to the win.
        EXPECT_EQ(*clear, proof->figures.route_frames);
    }
}

// Each replay is tried twice: on level 1 with enough budget, where the solver has to find a route
// of its own, and on level 4 with almost none, where the outcome has to explain both failures.
TEST(ProveLevel, AReplayThatDoesNotProveTheLevelLeavesItToTheSolver) {
    // Reasons are matched by their beginning, since details such as the line number follow. The
    // empty text for no replay matches any reason, which leaves that row to the check for the
    // frames of search. The last row is one frame over the limit.
    const struct {
        const char* name;
        std::optional<std::string> replay;
        const char* reason_if_unproven;
    } cases[] = {
        {"no replay", std::nullopt, ""},
        {"standing still", "300 -\n", "the replay does not win the level"},
        {"unreadable", "3 jump-higher\n", "the replay could not be read (line 1"},
        {"too long", std::to_string(MAX_REPLAY_FRAMES + 1) + " right\n",
         "the replay is longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<ProofOutcome> proof = prove_level({built_in_level(1), c.replay}, SMALL_SEARCH);
        ASSERT_TRUE(proof) << error_name(proof.error());
        ASSERT_EQ(proof->status, ProofStatus::Proven) << proof->reason;
        EXPECT_FALSE(proof->by_authors_replay);
        // Shows that the solver did the work, and that the replay was not quietly accepted.
        EXPECT_GT(proof->figures.frames_searched, 0);
        const Result<std::optional<int64_t>> clear =
            replay_wins(built_in_level(1), proof->replay_script);
        ASSERT_TRUE(clear);
        // One star opens the Result and leaves the optional, tested here for a win; the frame
        // count behind the second star may be read only after that.
        ASSERT_TRUE(*clear);
        EXPECT_EQ(**clear, proof->figures.route_frames);

        // On level 4, which takes millions of frames of search, with no budget to search:
        // unproven, and the author is told why.
        const Result<ProofOutcome> unproven = prove_level({built_in_level(4), c.replay}, {1, 60});
        ASSERT_TRUE(unproven);
        // Running out of budget is an outcome with a status, not an error of the call.
        EXPECT_EQ(unproven->status, ProofStatus::Unproven);
        EXPECT_TRUE(unproven->reason.starts_with(c.reason_if_unproven)) << unproven->reason;
        // The reason names the spent search as well, after whatever was wrong with the replay.
        EXPECT_NE(unproven->reason.find("frames of search"), std::string::npos) << unproven->reason;
        EXPECT_TRUE(unproven->replay_script.empty());
    }
}

TEST(ProveLevel, TheSearchEndsAtItsFrameBudget) {
    // Level 4 needs millions of frames of search.
    const Result<ProofOutcome> proof =
        prove_level({built_in_level(4), std::nullopt}, {200'000, 60});
    ASSERT_TRUE(proof);
    EXPECT_EQ(proof->status, ProofStatus::Unproven);
    // Reaching the budget shows that the frames ended the search and not the 60 seconds.
    EXPECT_GE(proof->figures.frames_searched, 200'000);
    EXPECT_LT(proof->figures.frames_searched, 210'000);  // one state's tries past it at most
}

TEST(ProveLevel, ALevelLintFindsNoWayToWinIsImpossibleWithoutASearch) {
    // Lint's verdict stands whether or not a replay came, so both runs must give the same outcome.
    const std::optional<std::string> replays[] = {std::nullopt, "120 right\n"};
    for (const auto& replay : replays) {
        SCOPED_TRACE(replay ? "with a replay" : "without a replay");
        const Result<ProofOutcome> proof = prove_level({WALLED_IN, replay}, SMALL_SEARCH);
        ASSERT_TRUE(proof) << error_name(proof.error());
        EXPECT_EQ(proof->status, ProofStatus::Impossible);
        EXPECT_FALSE(proof->reason.empty());
        EXPECT_EQ(proof->figures.frames_searched, 0);
        EXPECT_TRUE(proof->replay_script.empty());
        // 0 lies outside the range of 1 to 5 and marks a level without a difficulty.
        EXPECT_EQ(proof->difficulty, 0);
    }
}

TEST(ProveLevel, LevelsTheReaderRefusesFailWithItsError) {
    // Three depths of refusal: text that ends too early, text that is not JSON at all, and sound
    // JSON with a field the reader does not know.
    const struct {
        const char* text;
        Error error;
    } cases[] = {
        {"{\"tiles\": [", Error::UnexpectedEndOfInput},
        {"not a level", Error::SyntaxError},
        {"{\"tiles\":[],\"color\":1}", Error::UnknownField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<ProofOutcome> proof = prove_level({c.text, std::nullopt}, SMALL_SEARCH);
        ASSERT_FALSE(proof);
        EXPECT_EQ(proof.error(), c.error) << error_name(proof.error());
    }
}

TEST(ProveLevel, LintsWarningsComeAsJsonWithTheirCells) {
    const Result<ProofOutcome> proof = prove_level({SHORT_WALK, std::nullopt}, SMALL_SEARCH);
    ASSERT_TRUE(proof);
    rapidjson::Document lint;
    lint.Parse(proof->lint_json.c_str());
    // Parse does not throw, and reading a document that failed to parse would trip rapidjson's own
    // assertions, so this and the array check come first.
    ASSERT_FALSE(lint.HasParseError()) << proof->lint_json;
    ASSERT_TRUE(lint.IsArray());
    // Other warnings may stand beside the expected one, so the loop looks for a single match. Rows
    // and columns count from 0, which puts the carrot of SHORT_WALK at row 1, column 1, in the
    // floor.
    bool carrot_in_floor = false;
    for (const auto& w : lint.GetArray()) {
        ASSERT_TRUE(w.IsObject());
        ASSERT_TRUE(w.HasMember("reason") && w["reason"].IsString());
        carrot_in_floor = carrot_in_floor || (w["row"].IsUint() && w["row"].GetUint() == 1 &&
                                              w["col"].IsUint() && w["col"].GetUint() == 1);
    }
    EXPECT_TRUE(carrot_in_floor) << proof->lint_json;
}

TEST(ReplayWins, CountsTheFramesToTheWinOfTheLevelPutInPlay) {
    const std::string level = built_in_level(1);
    const std::string replay = built_in_replay(1);
    const Result<std::optional<int64_t>> won = replay_wins(level, replay);
    ASSERT_TRUE(won);
    ASSERT_TRUE(*won);
    // Keys held on after the win: the game goes on to the next level, which is not this
    // level's business; the clear still counts, with the same frames.
    const Result<std::optional<int64_t>> played_on = replay_wins(level, replay + "2000 right\n");
    ASSERT_TRUE(played_on);
    // Compares the optionals whole: the extra 2000 frames must change neither the win nor its
    // frame count.
    EXPECT_EQ(*played_on, *won);
    // Cut short of the win: no clear.
    const auto lines = replay.rfind("\n", replay.size() - 2);
    // The search for a newline began before the closing one, so it found the end of the last line
    // but one. With "30 right\n1 right+space\n" that is index 8, and the first 9 characters, "30
    // right\n", are kept.
    const Result<std::optional<int64_t>> cut = replay_wins(level, replay.substr(0, lines + 1));
    ASSERT_TRUE(cut);
    // A replay that stops short is a valid answer without a win, unlike the refusals in the next
    // test, which are errors.
    EXPECT_FALSE(*cut);
}

TEST(ReplayWins, RefusesWhatItWillNotPlay) {
    // The first script has its count and key the wrong way round. In the second no single line is
    // over the limit, but the two together are one frame past it, so the frames must be summed.
    const struct {
        const char* name;
        std::string level;
        std::string script;
        Error error;
    } cases[] = {
        {"unreadable script", built_in_level(1), "right 30\n", Error::InvalidReplay},
        {"longer than an hour", built_in_level(1),
         std::to_string(MAX_REPLAY_FRAMES) + " -\n1 right\n", Error::InvalidReplay},
        {"unreadable level", "[]", "30 right\n", Error::UnexpectedToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::optional<int64_t>> won = replay_wins(c.level, c.script);
        ASSERT_FALSE(won);
        EXPECT_EQ(won.error(), c.error) << error_name(won.error());
    }
}

}  // namespace
