/*
 * Checks the game's sine, cosine and atan2 bit for bit, without a tolerance. Tables of special
 * arguments pin down zeros, infinities, NaNs and the extremes of float, and a further table tests
 * the rounding step by itself. The last two tests sweep generated argument sets and compare each
 * result with a reference function. The seed is fixed, so a failing argument comes up again on the
 * next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "maths/round_to_float.h"
#include "maths/trig.h"
#include "mpfr_reference.h"
#include "trig_arguments.h"

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float PI = std::numbers::pi_v<float>;
// Multiplied and divided in double, then rounded to float once. Working from the float PI would
// round twice and could land on a neighbouring float.
const float THREE_QUARTER_PI = float(3 * std::numbers::pi / 4);

constexpr size_t ARGUMENTS_PER_SET = 30000;
constexpr uint64_t SEED = 12;

// The same float, bit for bit; any NaN matches any NaN.
testing::AssertionResult same_float(float got, float want) {
    if (std::isnan(got) && std::isnan(want)) return testing::AssertionSuccess();
    // Comparing bits tells 0.0f from -0.0f, which == treats as equal; the tables below depend on
    // that sign.
    if (std::bit_cast<uint32_t>(got) == std::bit_cast<uint32_t>(want)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got " << std::hexfloat << got << ", want " << want;
}

TEST(Trig, SpecialArgumentsOfSineAndCosine) {
    // For small x the sine rounds to x and the cosine to 1. At 2^-13 the sine falls short of x by
    // about 2^-41.6, less than the 2^-38 that is half the gap to the next float down; the cosine
    // is about 1 - 2^-27, within 2^-25 of 1.
    const struct {
        float x, sin, cos;
    } cases[] = {
        {0.0f, 0.0f, 1},         {-0.0f, -0.0f, 1},       {FLT_TRUE_MIN, FLT_TRUE_MIN, 1},
        {-FLT_MIN, -FLT_MIN, 1}, {0x1p-13f, 0x1p-13f, 1}, {INF, NaN, NaN},
        {-INF, NaN, NaN},        {NaN, NaN, NaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << "x = " << c.x);
        EXPECT_TRUE(same_float(trig::sin(c.x), c.sin));
        EXPECT_TRUE(same_float(trig::cos(c.x), c.cos));
    }
}

TEST(Trig, SpecialArgumentsOfAtan2) {
    // When y is a zero, the sign of x picks the angle and the sign of y carries over: (-0, 5)
    // gives -0 and (-0, -5) gives -PI. PI / 2 and PI / 4 change only the exponent, so they add no
    // rounding error.
    const struct {
        float y, x, angle;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {-0.0f, 0.0f, -0.0f},
        {0.0f, -0.0f, PI},
        {-0.0f, -0.0f, -PI},
        {0.0f, 5, 0.0f},
        {-0.0f, 5, -0.0f},
        {0.0f, -5, PI},
        {-0.0f, -5, -PI},
        {3, 0.0f, PI / 2},
        {3, -0.0f, PI / 2},
        {-3, 0.0f, -PI / 2},
        {-3, -0.0f, -PI / 2},
        {INF, 7, PI / 2},
        {INF, -7, PI / 2},
        {-INF, 7, -PI / 2},
        {7, INF, 0.0f},
        {-7, INF, -0.0f},
        {7, -INF, PI},
        {-7, -INF, -PI},
        {INF, INF, PI / 4},
        {-INF, INF, -PI / 4},
        {INF, -INF, THREE_QUARTER_PI},
        {-INF, -INF, -THREE_QUARTER_PI},
        {1, 1, PI / 4},
        {-2, -2, -THREE_QUARTER_PI},
        {FLT_TRUE_MIN, FLT_MAX, 0.0f},      // underflows to zero
        {-FLT_TRUE_MIN, 1, -FLT_TRUE_MIN},  // just below the smallest float, rounds to it
        {-FLT_MAX, -FLT_TRUE_MIN, -PI / 2},
        {NaN, 1, NaN},
        {1, NaN, NaN},
        {NaN, 0.0f, NaN},
        {INF, NaN, NaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << "y = " << c.y << ", x = " << c.x);
        EXPECT_TRUE(same_float(trig::atan2(c.y, c.x), c.angle));
    }
}

TEST(Trig, RoundsOnlyWhenNoMidpointIsWithinTheError) {
    // Floats just below 1 lie 2^-24 apart, half the gap above it, so the midpoint on this side is
    // 1 - 2^-25.
    const float below_one = std::nextafter(1.0f, 0.0f);
    // The value to round is hi + lo, since a double near 1 cannot hold a term like 2^-80. 1 +
    // 2^-24 is midway between 1 and 1 + 2^-23: a lo of 2^-80 exceeds the error of 2^-90 and
    // settles the direction, but 2^-100 does not, so no result is wanted. The error is relative to
    // the value; taken as absolute, 2^-90 would swamp the subnormal cases.
    const struct {
        const char* name;
        double hi, lo, error;
        std::optional<float> want;
    } cases[] = {
        {"midpoint above 1, value above it", 1 + 0x1p-24, 0x1p-80, 0x1p-90, 1 + 0x1p-23f},
        {"midpoint above 1, value below it", 1 + 0x1p-24, -0x1p-80, 0x1p-90, 1.0f},
        {"midpoint above 1, within the error", 1 + 0x1p-24, 0x1p-100, 0x1p-90, std::nullopt},
        {"negative midpoint, value beyond it", -1 - 0x1p-24, -0x1p-80, 0x1p-90, -1 - 0x1p-23f},
        {"midpoint below 1, value above it", 1 - 0x1p-25, 0x1p-80, 0x1p-90, 1.0f},
        {"midpoint below 1, value below it", 1 - 0x1p-25, -0x1p-80, 0x1p-90, below_one},
        {"subnormal midpoint, value above it", 0x1.8p-149, 0x1p-200, 0x1p-90, 0x1p-148f},
        {"subnormal midpoint, value below it", 0x1.8p-149, -0x1p-200, 0x1p-90, FLT_TRUE_MIN},
        {"below half the smallest float", 0x1p-300, 0, 0x1p-90, 0.0f},
        {"negative, below half the smallest float", -0x1p-300, 0, 0x1p-90, -0.0f},
        {"far from a midpoint, large error", 1 + 0x1p-26, 0, 0x1p-30, 1.0f},
        {"near a midpoint, large error", 1 + 0x1p-24 - 0x1p-40, 0, 0x1p-30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> got = round_if_clear(c.hi, c.lo, c.error);
        // Stops here if only one side has a value, so both can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_TRUE(same_float(*got, *c.want));
        }
    }
}

TEST(Trig, SineAndCosineAreCorrectlyRounded) {
    for (const AngleSet set : ANGLE_SETS) {
        SCOPED_TRACE(name_of(set));
        int failures = 0;
        for (const float x : angle_arguments(set, ARGUMENTS_PER_SET, SEED)) {
            const auto sin_ok = same_float(trig::sin(x), reference_sin(x));
            const auto cos_ok = same_float(trig::cos(x), reference_cos(x));
            EXPECT_TRUE(sin_ok) << "sin " << std::hexfloat << x;
            EXPECT_TRUE(cos_ok) << "cos " << std::hexfloat << x;
            // Counts failing arguments, not failed expectations: one where both sine and cosine
            // are wrong counts once. The fifth ends this set only, and the next set still runs.
            if ((!sin_ok || !cos_ok) && ++failures == 5) break;
        }
    }
}

TEST(Trig, Atan2IsCorrectlyRounded) {
    for (const PairSet set : PAIR_SETS) {
        SCOPED_TRACE(name_of(set));
        int failures = 0;
        for (const Pair p : pair_arguments(set, ARGUMENTS_PER_SET, SEED)) {
            const auto ok = same_float(trig::atan2(p.y, p.x), reference_atan2(p.y, p.x));
            EXPECT_TRUE(ok) << "atan2 " << std::hexfloat << p.y << ", " << p.x;
            if (!ok && ++failures == 5) break;
        }
    }
}

}  // namespace
