#pragma once
// Windows only: paths are UTF-8 inside the program and UTF-16 at the system's calls.

#include <string>

#include "files/error.h"

// The UTF-16 form of a UTF-8 path; BadPathName for a NUL byte or bytes that are not UTF-8.
Result<std::wstring> wide_path(const std::string& path);

// The name for a failure `err` (GetLastError) to open or create `path`. Windows reports
// some failures only as a name not found or not valid; they are told apart here:
// NameTooLong for a part longer than a file system allows, NotDir when a folder on the
// way is a file.
Error path_error(const std::wstring& path, unsigned long err);
