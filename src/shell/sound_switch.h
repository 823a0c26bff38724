#pragma once
// The game's sound on or off: F8 switches it on every screen (no screen gives F8 a meaning
// of its own), and the web page's sound button does the same. The choice lasts as long as
// the program runs; the page keeps it for the browser tab's session.

#include "raylib.h"

inline constexpr KeyboardKey SOUND_SWITCH_KEY = KEY_F8;

// Whether the sound is off now.
bool sound_muted();

// Turns the sound off or on; the mixer follows at once.
void set_sound_muted(bool muted);

// Switches the sound when the frame's input pressed the key; true when it switched.
bool follow_sound_key(bool key_pressed);
