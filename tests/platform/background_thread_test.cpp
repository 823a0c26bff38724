// Work beside the frames runs at a lower priority than the frames themselves: the thread
// that asks is lowered, and the rest of the program is not.

#include "platform/background_thread.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The calling thread's priority, higher meaning sooner to run.
int this_thread_priority() {
#if defined(_WIN32)
    return GetThreadPriority(GetCurrentThread());
#else
    return -getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#endif
}

}  // namespace

TEST(BackgroundThread, LowersTheThreadThatAsksAndNoOther) {
    const int before = this_thread_priority();
    int lowered = before;
    int sibling = before;
    std::thread background([&] {
        lower_this_thread_priority();
        lowered = this_thread_priority();
    });
    background.join();
    std::thread other([&] { sibling = this_thread_priority(); });
    other.join();
    EXPECT_LT(lowered, before);
    EXPECT_EQ(this_thread_priority(), before);
    EXPECT_EQ(sibling, before);
}
