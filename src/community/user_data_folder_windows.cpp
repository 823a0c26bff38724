#include <windows.h>

#include <string>

#include "community/user_data_folder.h"

Result<std::string> user_data_folder() {
    // The roaming application data of the user's own profile, which only the user (and the
    // system's administrators) may read.
    wchar_t wide[MAX_PATH + 1];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", wide, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return std::unexpected(Error::FileNotFound);
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(n), nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0) return std::unexpected(Error::BadPathName);
    std::string path(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(n), path.data(), size, nullptr,
                        nullptr);
    return path + "\\tovekin";
}
