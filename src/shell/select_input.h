#pragma once
// The level select's input for one frame, sampled once from the devices: the keys as the
// play screen reads them, the mouse and the window's size; with a community server also
// the keys its list has of its own. The screen's update reads only this record.

#include <string>

#include "devices/device_memory.h"
#include "raylib.h"
#include "sim/input.h"

struct SelectInput {
    InputFrame keys;     // the arrows, Enter and Backspace, from the keyboard, the pad and fingers
    Vector2 mouse = {};  // window pixels
    bool mouse_down = false;     // the left button is down
    bool mouse_pressed = false;  // the left button went down in this frame
    float width = 0;             // the window, in pixels
    float height = 0;

    // Sampled only with a community list:
    bool toggle_community = false;  // Tab, or the pad's back button
    std::string typed;              // the characters typed in this frame, UTF-8
    bool erase = false;             // Backspace went down, or repeats while held
    bool next_sort = false;         // F2, or the pad's left face button
    bool next_character = false;    // F3, or the pad's upper face button
};

// This frame's input; `community` says whether the list's own keys are read too. Call once
// a frame, in place of sample_play_input.
SelectInput sample_select_input(DeviceMemory& devices, bool community);
