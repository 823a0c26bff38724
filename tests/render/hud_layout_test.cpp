// The countdown's text and the lives row's positions: pure, no window.

#include <gtest/gtest.h>

#include "render/hud_layout.h"

namespace {

// The time left is the timer less the whole seconds gone, at 60 frames each: at 120, frame 59
// still shows 2:00 and frame 60 shows 1:59. Minutes are not padded and may pass 59, as in 99:59.
TEST(Countdown, ShowsMinutesAndTwoDigitSecondsAndStopsAtZero) {
    const struct {
        uint16_t timer;
        uint32_t frame_count;
        const char* text;
    } cases[] = {
        {125, 0, "2:05"},     {120, 0, "2:00"},    {120, 59, "2:00"},   {120, 60, "1:59"},
        {59, 0, "0:59"},      {0, 0, "0:00"},      {600, 0, "10:00"},   {5999, 0, "99:59"},
        {120, 7199, "0:01"},  {120, 7200, "0:00"}, {120, 7260, "0:00"},  // time up: no wrap
        {10, 100000, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countdown_text(c.timer, c.frame_count), c.text)
            << "timer " << c.timer << ", frame " << c.frame_count;
    }
}

TEST(Lives, IconsRunRightFromTheTopLeftCorner24Apart) {
    // The step of 24 is an 18 pixel icon and a gap of 6.
    const float xs[] = {6, 30, 54, 78, 102};
    for (int i = 0; i < 5; i++) {
        EXPECT_FLOAT_EQ(life_icon_position(i).x, xs[i]);
        EXPECT_FLOAT_EQ(life_icon_position(i).y, 6);
    }
}

}  // namespace
