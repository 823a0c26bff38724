// run_command_line PROGRAM LINE: runs PROGRAM with exactly the command line LINE, in which
// each '#' stands for an unpaired surrogate (U+D800), a text no shell can pass on. Waits
// for it and exits with its status; standard streams are shared.

#include <windows.h>

#include <shellapi.h>  // after windows.h

#include <cwchar>
#include <string>

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 3) {
        std::fputws(L"usage: run_command_line PROGRAM LINE\n", stderr);
        return 2;
    }
    std::wstring line = argv[2];
    for (wchar_t& c : line) {
        if (c == L'#') c = wchar_t(0xD800);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fwprintf(stderr, L"run_command_line: cannot start %ls (%lu)\n", argv[1],
                      GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    return int(status);
}
