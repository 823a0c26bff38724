#pragma once
// Work that runs beside the frames (the editor's lint and its proof search) yields the
// processor to the frames: on a machine with few cores it would otherwise take turns with
// the GPU driver's drawing threads and delay them.
//
// Two means. The work's threads run at the lowest priority. And the work pauses between its
// slices while a frame draws: the frame loop holds it from the start of a frame until the
// GPU has drawn it, and lets it go for the rest of the frame's time.

#include <atomic>

// Lowers the scheduling priority of the calling thread, and of it alone. Best effort: a
// system that refuses leaves the thread as it was.
void lower_this_thread_priority();

// The worker's side. A worker that pauses for frames says when it starts and ends, and
// between two slices of its work waits: at once unless a frame is drawing, and otherwise
// until it has been drawn or soon after `stop` is set.
void background_work_started();
void background_work_ended();
void wait_while_frame_draws(const std::atomic<bool>& stop);

// The frame loop's side: whether any worker pauses for frames (only then is waiting for the
// GPU worth its cost), and the hold, until released. Not nested.
bool background_work_running();
void hold_background_work();
void release_background_work();
