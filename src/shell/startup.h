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
    // In the browser the sounds follow the pictures once the audio device is open.
    bool sounds_loaded = false;
    // In the browser the ending's photograph comes from the page, as a rule after the rest.
    bool ending_photo_waits = false;
    bool complete = false;
};
StartingAssets start_up_with_font_first();

// What the next frame draws or plays beyond the font.
struct AssetsNeeded {
    bool now = false;           // a level is in play or being edited: every picture and sound
    bool ending_photo = false;  // a final level is in play, whose win shows the photograph
};

// The first call starts decoding the rest of the assets on another thread (and opening the
// audio device); a later one uploads them once decoded, or waits for them when the next
// frame needs more than the font. In the browser, which has no threads, each call decodes
// one more picture instead, and the rest at once when they are needed now; the audio
// device opens once the player has done something on the page (before that the browser
// plays no sound) or a level needs it, and the sounds are loaded in the call after. The
// ending's photograph, which the page hands over later, is decoded when a final level is
// in play: its decoding is the longest step of all.
void continue_start_up(StartingAssets& starting, AssetsNeeded needed);
