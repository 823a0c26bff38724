#pragma once
// Start-up before the first frame: the window, the frame rate, no exit key, the audio
// device, then every embedded asset once.

#include "render/assets.h"

Assets start_up();
