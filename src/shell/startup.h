#pragma once
// Start-up before the first frame: the window, the frame rate, no exit key, the audio
// device and every embedded asset once (the audio device and the decoding on a second
// thread while the window opens).

#include "render/assets.h"

Assets start_up();
