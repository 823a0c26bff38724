#include <windows.h>

#include <cwchar>

#include "platform/command_line.h"
#include "platform/program_arguments.h"

// The C runtime's argv is in the local code page; the wide command line has every name.
Result<std::vector<std::string>> program_arguments(int, char**) {
    const wchar_t* line = GetCommandLineW();
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::u16string text(line, line + std::wcslen(line));
    return split_command_line(text);
}
