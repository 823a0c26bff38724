#pragma once
// The program's arguments as UTF-8 strings, element 0 the program itself. On Windows they
// come from the wide command line (see command_line.h), elsewhere from `argv` as given.

#include <string>
#include <vector>

#include "files/error.h"

// OutOfMemory or, on Windows, InvalidCmdLine.
Result<std::vector<std::string>> program_arguments(int argc, char** argv);
