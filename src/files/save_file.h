#pragma once
// Saving a file so that no failure loses what was there: the bytes go to a new file in the
// same directory, reach the disk, and then replace the old file in one rename.

#include <string>
#include <string_view>

#include "files/error.h"
#include "files/file_ops.h"

// Replaces the file at `path` with `bytes`. On failure the previous file is untouched and
// no temporary file is left. A path naming a device or a pipe is written directly, as
// there is no file to keep.
//  - POSIX: an existing file keeps its permission bits; when `path` is a symbolic link,
//    the file it points to is replaced.
//  - Windows: `path` is UTF-8; the new file replaces the old one with ReplaceFileW, so it
//    keeps the old one's attributes and security settings. A read-only file, or one another
//    program holds without sharing it, is AccessDenied.
//
// Errors: FileNotFound, AccessDenied, IsDir, NotDir, NoDevice, BadPathName, NameTooLong
// (creating); SystemResources, OperationAborted, BrokenPipe, NotOpenForWriting, and on
// Windows LockViolation (writing); OutOfMemory; otherwise Unexpected, a full disk included.
Result<void> save_file(const std::string& path, std::string_view bytes,
                       const FileOps& ops = system_file_ops());
