#pragma once
// F11 and Alt+Enter switch between the window and fullscreen. With Alt held, Enter is the
// chord alone: it must not also go on in a dialogue, start a level or save in the editor.

struct FullscreenKeys {
    bool f11_pressed = false;
    bool enter_pressed = false;
    bool alt_held = false;
};

inline bool asks_fullscreen_switch(const FullscreenKeys& keys) {
    return keys.f11_pressed || (keys.enter_pressed && keys.alt_held);
}
