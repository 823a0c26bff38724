#pragma once
// Operating-system failures under the names the game reports: errno values, or on Windows
// the codes of GetLastError().

#include "files/error.h"

#if defined(_WIN32)
using SystemError = unsigned long;
#else
using SystemError = int;
#endif

// Opening, creating, replacing or finding a file: FileNotFound, AccessDenied, IsDir,
// NotDir, NameTooLong, BadPathName, NoDevice, otherwise Unexpected.
Error open_error(SystemError err);

// Writing or flushing an open file: SystemResources, OperationAborted, BrokenPipe,
// NotOpenForWriting, LockViolation (Windows), otherwise Unexpected (a full disk included).
Error write_error(SystemError err);
