/*
 * Builds repeatable arguments for testing sine, cosine and atan2. Each of the two vector-returning
 * functions seeds one generator and passes it by reference to the helper its set selects, so every
 * value depends on the draws before it. Adding or removing a draw in a helper therefore shifts the
 * later values of its set, though not those of other sets. The texts returned for the sets repeat
 * limits written in the generating code, so the two must change together.
 */
#include "trig_arguments.h"

#include <bit>
#include <cmath>
#include <random>

namespace {

using Random = std::mt19937_64;

float uniform(Random& random, float limit) {
    return std::uniform_real_distribution<float>(-limit, limit)(random);
}

// Takes the low 32 bits of a draw as a float's bit pattern, so subnormals and both zeros can
// occur. Patterns with all exponent bits set are infinities or NaNs, one in 256, and are drawn
// again.
float any_finite_float(Random& random) {
    for (;;) {
        const float f = std::bit_cast<float>(uint32_t(random()));
        if (std::isfinite(f)) return f;
    }
}

// A float near k * pi/2, a few floats to either side.
float near_quarter_turn(Random& random) {
    const int k = std::uniform_int_distribution<int>(-2000, 2000)(random);
    // The product is formed in double and rounded to float once. With k = 0 this is zero, and the
    // steps below then lead to the smallest subnormals.
    float f = float(k * (M_PI / 2));
    const int steps = std::uniform_int_distribution<int>(-3, 3)(random);
    // The bounds of 1e9 only give a direction: |f| is at most about 3142, so a step cannot reach
    // them.
    for (int i = 0; i < std::abs(steps); i++)
        f = std::nextafter(f, steps < 0 ? -1e9f : 1e9f);
    return f;
}

float small(Random& random) {
    // Drawing the exponent apart from the fraction gives each power of two an equal share. A plain
    // uniform draw below 1 would put half the values above 0.5.
    const float magnitude = std::ldexp(std::uniform_real_distribution<float>(1, 2)(random),
                                       std::uniform_int_distribution<int>(-31, -1)(random));
    return random() & 1 ? -magnitude : magnitude;
}

Pair near_axes(Random& random) {
    const float big = uniform(random, 1000);
    const float tiny =
        std::ldexp(uniform(random, 1), -std::uniform_int_distribution<int>(20, 140)(random));
    switch (random() % 4) {
        case 0:
            return {tiny, big};
        case 1:
            return {big, tiny};
        case 2:
            // In float, 1 + tiny differs from 1 only when tiny is large enough: 2^-21 moves it
            // four floats up, while 2^-30 rounds away and leaves y equal to x.
            return {big, big * (1 + tiny)};
        default:
            return {big * (1 - tiny), -big};
    }
}

}  // namespace

const char* name_of(AngleSet set) {
    switch (set) {
        case AngleSet::play:
            return "angles in play, |x| <= 8";
        case AngleSet::near_quarter_turns:
            return "next to multiples of pi/2";
        case AngleSet::small:
            return "small, 2^-30 <= |x| < 1";
        case AngleSet::any_float:
            return "any finite float";
    }
    return "?";
}

const char* name_of(PairSet set) {
    switch (set) {
        case PairSet::on_screen:
            return "on one screen, |y|, |x| <= 1000";
        case PairSet::largest_level:
            return "across the largest level, |y|, |x| <= 66000";
        case PairSet::velocities:
            return "velocities, |y|, |x| <= 20";
        case PairSet::near_axes:
            return "near the axes and diagonals";
        case PairSet::any_float:
            return "any finite floats";
    }
    return "?";
}

std::vector<float> angle_arguments(AngleSet set, size_t count, uint64_t seed) {
    Random random(seed);
    std::vector<float> out(count);
    for (float& x : out) {
        switch (set) {
            case AngleSet::play:
                x = uniform(random, 8);
                break;
            case AngleSet::near_quarter_turns:
                x = near_quarter_turn(random);
                break;
            case AngleSet::small:
                x = small(random);
                break;
            case AngleSet::any_float:
                x = any_finite_float(random);
                break;
        }
    }
    return out;
}

std::vector<Pair> pair_arguments(PairSet set, size_t count, uint64_t seed) {
    Random random(seed);
    std::vector<Pair> out(count);
    for (Pair& p : out) {
        switch (set) {
            case PairSet::on_screen:
                // Braced initialisers are evaluated left to right, so y is always drawn before x.
                p = {uniform(random, 1000), uniform(random, 1000)};
                break;
            case PairSet::largest_level:
                p = {uniform(random, 66000), uniform(random, 66000)};
                break;
            case PairSet::velocities:
                p = {uniform(random, 20), uniform(random, 20)};
                break;
            case PairSet::near_axes:
                p = near_axes(random);
                break;
            case PairSet::any_float:
                p = {any_finite_float(random), any_finite_float(random)};
                break;
        }
    }
    return out;
}
