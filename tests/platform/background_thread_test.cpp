// Work beside the frames runs at a lower priority than the frames themselves (the thread
// that asks is lowered, and the rest of the program is not), and pauses while a frame
// draws, without ever keeping a stopped worker from ending.

#include "platform/background_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

TEST(BackgroundThread, AWorkerGoesOnAtOnceWhenNoFrameIsDrawing) {
    const std::atomic<bool> stop{false};
    wait_while_frame_draws(stop);  // would hang here otherwise
    EXPECT_FALSE(stop);
}

TEST(BackgroundThread, AWorkerWaitsWhileAFrameDrawsAndGoesOnOnceItIsDrawn) {
    using namespace std::chrono_literals;
    const std::atomic<bool> stop{false};
    std::atomic<bool> went_on{false};
    hold_background_work();
    std::thread worker([&] {
        wait_while_frame_draws(stop);
        went_on = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(went_on) << "the worker did not wait for the frame";
    release_background_work();
    worker.join();
    EXPECT_TRUE(went_on);
}

TEST(BackgroundThread, AStoppedWorkerEndsWhileAFrameStillDraws) {
    // The frame's own thread may stop and join a worker in the middle of a frame (an edit
    // cancels the search): the join must not wait for the frame it is part of.
    std::atomic<bool> stop{false};
    hold_background_work();
    std::thread worker([&] { wait_while_frame_draws(stop); });
    stop = true;
    worker.join();
    release_background_work();
    SUCCEED();
}

TEST(BackgroundThread, TheFrameLoopKnowsWhetherAnyWorkerPausesForIt) {
    EXPECT_FALSE(background_work_running());
    background_work_started();
    background_work_started();
    background_work_ended();
    EXPECT_TRUE(background_work_running());
    background_work_ended();
    EXPECT_FALSE(background_work_running());
}
