/*
 * True only for a terminal; a closed or redirected input gives false.
 */
#include <unistd.h>

#include "platform/terminal_input.h"

bool stdin_is_terminal() {
    return isatty(STDIN_FILENO) != 0;
}
