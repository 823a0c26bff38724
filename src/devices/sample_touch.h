#pragma once
// Reads the fingers on the web page's canvas once a frame. The page follows them itself,
// since raylib's web platform makes one finger its mouse and sees no second one. On the
// desktop nothing is touched.

#include "devices/touch_state.h"

TouchState sample_touch();
