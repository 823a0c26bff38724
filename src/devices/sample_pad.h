#pragma once
// Reads the first gamepad once a frame: raylib's gamepad on the desktop, the browser's own
// gamepad API in the page (raylib's web platform never reports a pad there).

#include "devices/pad_state.h"

// Nothing down and the stick at rest when no pad is connected.
PadState sample_pad();
