#include <windows.h>

#include "platform/terminal_input.h"

bool stdin_is_terminal() {
    // Only a console has a mode; NUL, files and pipes fail here.
    DWORD mode = 0;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    return input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode) != 0;
}
