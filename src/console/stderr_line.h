#pragma once
// Standard error is written under one process-wide lock, so the error line and the
// editor's "saved" line never interleave.

#include <string_view>

// Writes `text` whole under the lock; a failed write is given up silently.
void write_stderr_locked(std::string_view text);
