#pragma once
// Argument reduction for sine and cosine: x = turns * pi/2 + rest, with |rest| <= pi/4
// (a hair more for |x| near pi/4), the rest to about 2^-104 of itself for every finite float.

#include "maths/double_double.h"

struct QuarterTurns {
    unsigned turns;  // modulo 4 is all that matters
    DoubleDouble rest;
};

// For |x| >= pi/4, finite.
QuarterTurns reduce_quarter_turns(float x);
