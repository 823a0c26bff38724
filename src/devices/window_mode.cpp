#include "devices/window_mode.h"

#include <optional>

#include "devices/fullscreen_chord.h"
#include "raylib.h"

namespace {

#ifndef __EMSCRIPTEN__

// Where the window was before it filled the screen.
struct WindowPlace {
    Vector2 position;
    int width;
    int height;
};
std::optional<WindowPlace> windowed;

// Borderless: the window itself, without its frame, covers the screen it is on; the screen's
// mode stays as it is, so switching is quick and other windows stay where they were. The
// window is moved and sized by hand rather than by asking the window manager, which is not
// always there to answer (raylib's own switch on Linux then only pretends), and desktops
// take a frameless window as large as the screen for a fullscreen one.
void fill_screen() {
    windowed = WindowPlace{GetWindowPosition(), GetScreenWidth(), GetScreenHeight()};
    const int monitor = GetCurrentMonitor();
    const Vector2 origin = GetMonitorPosition(monitor);
    SetWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowPosition(int(origin.x), int(origin.y));
    SetWindowSize(GetMonitorWidth(monitor), GetMonitorHeight(monitor));
}

void back_to_window() {
    ClearWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowSize(windowed->width, windowed->height);
    SetWindowPosition(int(windowed->position.x), int(windowed->position.y));
    windowed.reset();
}

#endif

}  // namespace

bool alt_held() {
    return IsKeyDown(KEY_LEFT_ALT) || IsKeyDown(KEY_RIGHT_ALT);
}

void follow_fullscreen_keys() {
#ifndef __EMSCRIPTEN__
    const FullscreenKeys keys = {IsKeyPressed(KEY_F11), IsKeyPressed(KEY_ENTER), alt_held()};
    if (!asks_fullscreen_switch(keys)) return;
    if (windowed) {
        back_to_window();
    } else {
        fill_screen();
    }
#endif
}
