/*
 * Lowers the calling thread through the pseudo-handle of GetCurrentThread, which needs no closing;
 * the result is ignored.
 */
#include "platform/background_thread.h"

#include <windows.h>

void lower_this_thread_priority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}
