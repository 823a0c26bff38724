#pragma once
// Standard error is written under one process-wide lock, so the error line and the
// editor's "saved" line never interleave.

#include <string_view>

// Writes `text` whole under the lock; a failed write is given up silently.
void write_stderr_locked(std::string_view text);

// Writes the line "error: {name}" under the lock. Allocates nothing, so the line is written
// even when memory has run out.
void write_error_line(const char* name);
