#pragma once
// What sampling the pad and the fingers keeps from one frame to the next, in the frame
// loop's own state: a key they hold is pressed only in the frame in which it goes down, and
// the touch buttons are drawn as the frame's sample left them.

#include <cstdint>

#include "devices/touch_mapping.h"

struct DeviceMemory {
    uint16_t pad_held_before = 0;      // the keys the pad held in the previous frame
    uint16_t devices_held_before = 0;  // the keys the pad and the fingers together held
    TouchPanel touch;
};
