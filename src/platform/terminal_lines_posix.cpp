/*
 * Takes any terminal on standard error as able to rewrite lines, without looking at its type.
 */
#include <unistd.h>

#include "platform/terminal_lines.h"

bool stderr_rewrites_lines() {
    return isatty(STDERR_FILENO) != 0;
}
