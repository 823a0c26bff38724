#pragma once
// Work that runs beside the frames (the editor's lint and its proof search) yields the
// processor to everything else the program does: on a machine with few cores the search
// would otherwise take turns with the GPU driver's drawing threads and delay frames.

// Lowers the scheduling priority of the calling thread, and of it alone. Best effort: a
// system that refuses leaves the thread as it was.
void lower_this_thread_priority();
