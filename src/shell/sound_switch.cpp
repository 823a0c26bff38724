#include "shell/sound_switch.h"

namespace {

// One audio device per process, so one switch.
bool muted = false;

}  // namespace

bool sound_muted() {
    return muted;
}

void set_sound_muted(bool off) {
    muted = off;
    SetMasterVolume(off ? 0.0f : 1.0f);
}

bool follow_sound_key(bool key_pressed) {
    if (!key_pressed) return false;
    set_sound_muted(!muted);
    return true;
}
