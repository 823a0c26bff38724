#include <windows.h>

#include <new>

#include "files/os_errors.h"
#include "files/wide_path.h"
#include "level/level_file.h"

namespace {

struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

bool is_directory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Error opening_error(const std::wstring& path, DWORD err) {
    // Opening a folder as a file is refused as access denied.
    if (err == ERROR_ACCESS_DENIED && is_directory(path)) return Error::IsDir;
    return path_error(path, err);
}

}  // namespace

Result<std::string> read_level_file(const std::string& path) try {
    const Result<std::wstring> wide = wide_path(path);
    if (!wide) return std::unexpected(wide.error());
    // Others may go on reading, writing or deleting the file meanwhile.
    FileHandle file{CreateFileW(wide->c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        return std::unexpected(opening_error(*wide, GetLastError()));
    }

    // Read up to one byte past the limit: a file that still has more is too big, whatever
    // its size claims (pipes and devices report none).
    std::string bytes;
    bytes.resize(MAX_LEVEL_FILE_BYTES + 1);
    size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(file.handle, bytes.data() + filled, DWORD(bytes.size() - filled), &n,
                      nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) break;  // a pipe's writer is done
            return std::unexpected(Error::Unexpected);
        }
        if (n == 0) break;
        filled += n;
    }
    if (filled > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    bytes.resize(filled);
    bytes.shrink_to_fit();
    return bytes;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
