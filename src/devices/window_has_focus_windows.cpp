#include <windows.h>

#include "devices/window_has_focus.h"

// raylib's, declared here because raylib.h and windows.h name different things alike.
extern "C" void* GetWindowHandle(void);

// raylib's Windows platform never marks its window unfocused, so Windows is asked.
bool window_has_focus() {
    return GetForegroundWindow() == static_cast<HWND>(GetWindowHandle());
}
