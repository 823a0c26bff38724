#pragma once
// Start-up before the first frame: the window, the frame rate, no exit key, the audio
// device and every embedded asset once. The audio device and the decoding run on other
// threads while the window opens; only the uploads to the GPU wait for the window.

#include <future>

#include "render/assets.h"

// Everything, before the first frame.
Assets start_up();

// The same for a first frame that shows nothing but text (the level select screen): the
// font is ready before it, and finish_start_up uploads the rest after it is shown and
// before the next frame, which is the first that can show anything else.
struct StartingAssets {
    Assets assets;  // the font alone until finish_start_up
    std::future<DecodedAssets> the_rest;
};
StartingAssets start_up_with_font_first();
void finish_start_up(StartingAssets& starting);
