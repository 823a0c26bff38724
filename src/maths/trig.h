#pragma once
// Sine, cosine and atan2 of floats, correctly rounded: each returns the float nearest the
// exact value, so every platform and compiler gets the same bits (the C libraries' own
// differ in the last bit now and then, which would split a replay's trace). Special
// arguments follow C's rules (signed zeros, infinities, NaN, atan2's quadrants).

namespace trig {

float sin(float x);
float cos(float x);
float atan2(float y, float x);

}  // namespace trig
