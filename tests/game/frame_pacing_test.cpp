// The browser's animation frames come at the display's rate; the game's frames must come
// at 60 a second whatever that rate, one per animation frame on a 60 Hz display.
#include "game/frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Display {
    const char* name;
    double hz;
    double jitter_ms;  // each callback early or late by up to this much, alternately
};

// Frames run by callbacks at the display's rate over `seconds`, starting at `t0_ms`.
uint64_t frames_over(const Display& display, double seconds, double t0_ms = 1234.5) {
    FramePacer pacer;
    uint64_t frames = 0;
    const double period = 1000 / display.hz;
    const int callbacks = int(std::lround(seconds * display.hz));
    for (int i = 0; i < callbacks; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * display.jitter_ms;
        if (frame_due(pacer, t0_ms + i * period + jitter)) ++frames;
    }
    return frames;
}

}  // namespace

TEST(FramePacing, SixtyFramesASecondOnEveryDisplay) {
    const Display displays[] = {
        {"60 Hz", 60, 0},       {"60 Hz, jittery", 60, 6}, {"59.94 Hz", 59.94, 1},
        {"60.06 Hz", 60.06, 1}, {"120 Hz", 120, 0.5},      {"144 Hz", 144, 0.5},
        {"165 Hz", 165, 0.3},   {"75 Hz", 75, 0.5},        {"240 Hz", 240, 0.2},
    };
    const double seconds = 100;
    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        const double expected = std::min(d.hz, double(FRAMES_PER_SECOND)) * seconds;
        EXPECT_NEAR(double(frames_over(d, seconds)), expected, expected * 0.002);
    }
}

TEST(FramePacing, SlowDisplaysRunAFrameOnEveryCallback) {
    // Fewer callbacks than frames: each one runs a frame, none is skipped, and the game
    // slows down rather than jumping.
    const Display displays[] = {{"60 Hz", 60, 7}, {"50 Hz", 50, 1}, {"30 Hz", 30, 1}};
    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        const double seconds = 20;
        EXPECT_EQ(frames_over(d, seconds), uint64_t(std::lround(seconds * d.hz)));
    }
}

TEST(FramePacing, AStallIsNotCaughtUpInABurst) {
    FramePacer pacer;
    const double frame = FRAME_MS;
    EXPECT_TRUE(frame_due(pacer, 0));
    EXPECT_TRUE(frame_due(pacer, frame));
    // Two seconds without callbacks (a hidden tab), then two seconds of callbacks at
    // 120 Hz: the frames missed meanwhile are not made up for.
    int run = 0;
    for (int i = 0; i < 240; ++i)
        run += frame_due(pacer, 2000 + i * frame / 2);
    EXPECT_NEAR(run, 120, 1);
    // A clock that steps back runs no frame then, and goes on from where it stepped to.
    EXPECT_FALSE(frame_due(pacer, 1000));
    EXPECT_TRUE(frame_due(pacer, 1000 + frame));
}
