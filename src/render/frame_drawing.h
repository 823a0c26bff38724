#pragma once
// A frame's drawing, in place of raylib's BeginDrawing and EndDrawing: the program's
// background work (platform/background_thread.h) is held while the frame draws and, when
// there is any, let go once the GPU has drawn it, before EndDrawing presents the frame and
// waits out its time.

void begin_frame_drawing();
void end_frame_drawing();

// Hands the GPU what raylib has batched, without waiting, so that it draws the frame's
// first layers while the rest are built: the software renderer's threads then fill the
// level's pixels while the frame's own thread lays out the overlays. Nothing in the
// browser, which hands the GPU the frame when the page's callback returns.
void flush_gpu_drawing();

// Draws what raylib has batched and waits until the GPU has drawn it all. Nothing in the
// browser, where waiting would stall the page and no background work runs.
void finish_gpu_drawing();
