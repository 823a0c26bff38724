/*
 * Types out the front line by one character a frame; Enter completes a partial line and drops a
 * complete one.
 */
#include "sim/dialogue.h"

#include <vector>

namespace {
constexpr uint64_t CHARS_PER_TALK_SOUND = 6;
}

bool update_dialogue(PlayState& play, const InputFrame& input, FrameSounds& sounds) {
    ActiveDialogue& d = play.dialogue;
    if (d.lines.empty()) return false;
    const uint64_t length = d.lines.front().text.size();
    if (d.shown_chars < length) {
        if (d.shown_chars % CHARS_PER_TALK_SOUND == 0) sounds.talk = true;
        d.shown_chars += 1;
    }
    if (is_pressed(input, Key::enter)) {
        if (d.shown_chars >= length) {
            // Only the view shrinks; the next line becomes the front.
            d.lines = d.lines.subspan(1);
            d.shown_chars = 0;
        } else {
            d.shown_chars = length;
        }
    }
    // Tested after Enter, so closing the last line lets play resume in this same frame.
    return d.blocks_play && !d.lines.empty();
}

void start_finish_dialogue(PlayState& play) {
    if (play.finish_dialogue.lines.empty()) return;
    play.dialogue = {play.finish_dialogue.lines, 0, false};
    // Emptied so that a second call returns early.
    play.finish_dialogue.lines = {};
    play.finish_dialogue.shown_chars = 0;
    // The projectiles vanish for good, storage included.
    std::vector<Shot>().swap(play.shots);
    std::vector<Beam>().swap(play.beams);
}
