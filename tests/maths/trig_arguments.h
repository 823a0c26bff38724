#pragma once
// Arguments for checking and timing the game's trigonometry: the ranges play produces,
// the ones that are hard to get right, and any finite float. The same seed gives the same
// arguments.

#include <cstddef>
#include <cstdint>
#include <vector>

enum class AngleSet {
    play,                // what the game turns through: aims, sweeps and their ends, |x| <= 8
    near_quarter_turns,  // floats next to multiples of pi/2, where reduction cancels most
    small,               // 2^-30 <= |x| < 1, spread over the exponents
    any_float,           // every finite float equally likely, by bit pattern
};

enum class PairSet {
    on_screen,      // differences of positions on one screen, |y|, |x| <= 1000
    largest_level,  // differences across the largest grid, |y|, |x| <= 66000
    velocities,     // steps of a moving body, |y|, |x| <= 20
    near_axes,      // one side a million times the other and more, or both nearly equal
    any_float,      // every finite float equally likely, by bit pattern
};

struct Pair {
    float y, x;
};

inline constexpr AngleSet ANGLE_SETS[] = {AngleSet::play, AngleSet::near_quarter_turns,
                                          AngleSet::small, AngleSet::any_float};
inline constexpr PairSet PAIR_SETS[] = {PairSet::on_screen, PairSet::largest_level,
                                        PairSet::velocities, PairSet::near_axes,
                                        PairSet::any_float};

const char* name_of(AngleSet set);
const char* name_of(PairSet set);

std::vector<float> angle_arguments(AngleSet set, size_t count, uint64_t seed);
std::vector<Pair> pair_arguments(PairSet set, size_t count, uint64_t seed);
