#pragma once
// The exact values, from MPFR at 200 bits, rounded once to the nearest float: what the
// game's trigonometry must return, bit for bit.

#include <cstdint>

float reference_sin(float x);
float reference_cos(float x);
float reference_atan2(float y, float x);

// How many floats lie between a and b (0 when they are the same float; NaNs equal NaNs).
uint32_t floats_apart(float a, float b);
