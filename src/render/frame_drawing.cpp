/*
 * Pairs each hold of background work with one release, skipping the GPU wait when none runs.
 */
#include "render/frame_drawing.h"

#include "platform/background_thread.h"
#include "raylib.h"

void begin_frame_drawing() {
    hold_background_work();
    BeginDrawing();
}

void end_frame_drawing() {
    if (background_work_running()) finish_gpu_drawing();
    release_background_work();
    EndDrawing();
}
