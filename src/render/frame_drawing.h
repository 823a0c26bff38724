#pragma once
// A frame's drawing, in place of raylib's BeginDrawing and EndDrawing: the program's
// background work (platform/background_thread.h) is held while the frame draws and, when
// there is any, let go once the GPU has drawn it, before EndDrawing presents the frame and
// waits out its time.

void begin_frame_drawing();
void end_frame_drawing();

// Draws what raylib has batched and waits until the GPU has drawn it all. Nothing in the
// browser, where waiting would stall the page and no background work runs.
void finish_gpu_drawing();
