/*
 * Steps the dialogue frame by frame with update_dialogue, whose result says whether the simulation
 * is held back. Lines are typed out, and Enter first completes and then removes the one in front.
 * Finish lines take the same path once start_finish_dialogue has moved them in, but play goes on
 * beside them.
 */
#include "sim/dialogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"

namespace {

InputFrame enter() {
    InputFrame input;
    // Set in both fields, Enter counts as newly pressed in this frame.
    input.held = input.pressed = key_bit(Key::enter);
    return input;
}

}  // namespace

TEST(Dialogue, TypewriterShowsACharacterPerFrameWithATalkSoundEverySix) {
    Level level = level_from_map({"S."});
    level.start_dialogue = {{"0123456789", std::nullopt}};
    PlayState play = start(level);
    std::vector<int> talks;
    for (int frame = 1; frame <= 12; ++frame) {
        // Fresh in each frame, so a talk sound is booked to the frame that asked for it.
        FrameSounds sounds;
        EXPECT_TRUE(update_dialogue(play, {}, sounds));
        if (sounds.talk) talks.push_back(frame);
        // The count stops at the line's 10 characters although 12 frames run.
        EXPECT_EQ(play.dialogue.shown_chars, uint64_t(std::min(frame, 10)));
    }
    EXPECT_EQ(talks, (std::vector<int>{1, 7}));
}

TEST(Dialogue, EnterCompletesThenMovesOn) {
    Level level = level_from_map({"S."});
    level.start_dialogue = {
        {"first line", std::nullopt}, {"", std::nullopt}, {"last", std::nullopt}};
    PlayState play = start(level);
    FrameSounds sounds;
    EXPECT_TRUE(update_dialogue(play, enter(), sounds));
    EXPECT_EQ(play.dialogue.shown_chars, 10u);  // the whole line at once
    EXPECT_EQ(play.dialogue.lines.size(), 3u);
    EXPECT_TRUE(update_dialogue(play, {}, sounds));  // Enter held, not pressed: nothing
    EXPECT_TRUE(update_dialogue(play, enter(), sounds));
    EXPECT_EQ(play.dialogue.lines.size(), 2u);
    EXPECT_EQ(play.dialogue.shown_chars, 0u);
    // An empty line goes with one press.
    EXPECT_TRUE(update_dialogue(play, enter(), sounds));
    // With 0 of 0 characters shown, the line already counts as complete, so the press removes it.
    EXPECT_EQ(play.dialogue.lines.size(), 1u);
    // The last line: one press shows it, the next ends the dialogue, and the
    // simulation runs in that same frame.
    EXPECT_TRUE(update_dialogue(play, enter(), sounds));
    EXPECT_FALSE(update_dialogue(play, enter(), sounds));
    EXPECT_TRUE(play.dialogue.lines.empty());
}

TEST(Dialogue, FinishDialogueDoesNotHoldTheSimulation) {
    Level level = level_from_map({"S."});
    level.finish_dialogue = {{"well done", std::nullopt}, {"bye", std::nullopt}};
    PlayState play = start(level);
    play.shots = {Shot{}, Shot{}};
    play.beams = {Beam{}};
    start_finish_dialogue(play);
    EXPECT_EQ(play.dialogue.lines.size(), 2u);
    EXPECT_FALSE(play.dialogue.blocks_play);
    EXPECT_TRUE(play.finish_dialogue.lines.empty());
    // Capacity 0 and not just size 0: the memory is given back too.
    EXPECT_EQ(play.shots.capacity(), 0u);
    EXPECT_EQ(play.beams.capacity(), 0u);
    FrameSounds sounds;
    EXPECT_FALSE(update_dialogue(play, {}, sounds));
    // Only once: a second call finds no finish lines and changes nothing.
    play.shots = {Shot{}};
    update_dialogue(play, enter(), sounds);
    start_finish_dialogue(play);
    EXPECT_EQ(play.dialogue.lines.size(), 2u);
    // Enter had completed "well done", 9 characters; starting the dialogue over would set this
    // back to 0.
    EXPECT_EQ(play.dialogue.shown_chars, 9u);
    EXPECT_EQ(play.shots.size(), 1u);
}

// The projectiles are dropped just when there are finish lines to show.
TEST(Dialogue, WithoutFinishLinesShotsAndBeamsStay) {
    Level level = level_from_map({"S."});
    PlayState play = start(level);
    play.shots = {Shot{}};
    play.beams = {Beam{}};
    start_finish_dialogue(play);
    EXPECT_TRUE(play.dialogue.lines.empty());
    EXPECT_EQ(play.shots.size(), 1u);
    EXPECT_EQ(play.beams.size(), 1u);
}
