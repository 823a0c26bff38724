#pragma once
// Operating-system failures (errno values) under the names the game reports.

#include "level/error.h"

// Opening, creating, renaming or finding a file: FileNotFound, AccessDenied, IsDir,
// NotDir, NameTooLong, BadPathName, NoDevice, otherwise Unexpected.
Error open_error(int err);

// Writing or flushing an open file: SystemResources, OperationAborted, BrokenPipe,
// NotOpenForWriting, otherwise Unexpected (a full disk included).
Error write_error(int err);
