#pragma once
// A line of standard error rewritten in place ("\r", then "\033[K" to clear it) for live
// progress. A terminal on Linux takes those escapes as they are; the Windows console prints
// them raw unless its virtual-terminal processing is on.

// Whether standard error is a terminal that rewrites a line on those escapes, turning the
// Windows console's virtual-terminal processing on for it. False when standard error is a
// file or a pipe, or a console that refuses the mode: write plain lines then.
bool stderr_rewrites_lines();
