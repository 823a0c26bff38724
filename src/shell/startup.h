#pragma once
// Start-up: the window, the frame rate, no exit key, the audio device and every embedded
// asset once. After the window is open, the decoding and the audio device run on another
// thread; the uploads to the GPU stay on the window's.

#include <future>

#include "render/assets.h"

// Everything, before the first frame.
Assets start_up();

// The same for a first frame that shows nothing but text (the level select screen): only
// the font is ready for it. continue_start_up, called between frames, does the rest once
// that frame is on screen.
struct StartingAssets {
    Assets assets{};                      // the font alone until the rest is uploaded
    std::future<DecodedAssets> the_rest;  // decoding, from the first call on until uploaded
    AssetDecoding in_steps;               // the same where no thread can be started
    bool audio_open = false;
    bool rest_uploaded = false;
    // In the browser the ending's photograph comes from the page, as a rule after the rest.
    bool ending_photo_waits = false;
    bool complete = false;
};
StartingAssets start_up_with_font_first();

// The first call starts decoding the rest of the assets on another thread (and opening the
// audio device); a later one uploads them once decoded, or waits for them when the next
// frame needs more than the font (`needed_now`: a level is in play or being edited). In the
// browser, which has no threads, each call decodes one more picture or sound instead,
// and the rest at once when they are needed now. The
// ending's photograph, when the page hands it over later than that, follows in the call
// after it arrives.
void continue_start_up(StartingAssets& starting, bool needed_now);
