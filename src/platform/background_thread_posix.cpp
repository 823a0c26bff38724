#include "platform/background_thread.h"

#include <sys/resource.h>
#include <unistd.h>

// On Linux a nice value belongs to a thread, not to the whole process. The weakest nice
// rather than the idle class: the driver's threads get the processor whenever they wake,
// yet the work still goes on, slowly, beside other busy programs.
void lower_this_thread_priority() {
#if defined(__linux__)
    constexpr int WEAKEST_NICE = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WEAKEST_NICE);
#endif
}
