#pragma once
// Saving a file so that no failure loses what was there: the bytes go to a new file in the
// same directory, reach the disk, and then replace the old file in one rename.

#include <string>
#include <string_view>

#include "level/error.h"
#include "level/file_ops.h"

// Replaces the file at `path` with `bytes`. An existing file keeps its permission bits;
// when `path` is a symbolic link, the file it points to is replaced. On failure the
// previous file is untouched and no temporary file is left. A path naming a device or a
// pipe is written directly, as there is no file to keep.
//
// Errors: FileNotFound, AccessDenied, IsDir, NotDir, NoDevice, BadPathName, NameTooLong
// (creating); SystemResources, OperationAborted, BrokenPipe, NotOpenForWriting (writing);
// OutOfMemory; otherwise Unexpected, a full disk included.
Result<void> save_file(const std::string& path, std::string_view bytes,
                       const FileOps& ops = system_file_ops());
