/*
 * Reads a file through a Windows handle: widen the path, open it, then give read_capped a callback
 * that fetches the next bytes. Failures come back as Error values, and the handle is closed on
 * every way out, a thrown bad_alloc included.
 */
#include <windows.h>

#include <new>

#include "files/os_errors.h"
#include "files/wide_path.h"
#include "level/capped_read.h"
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
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so without the first
    // test a path that cannot be queried would pass for a folder.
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
        // The code is taken before opening_error runs, since its folder query can overwrite the
        // thread's last error.
        return std::unexpected(opening_error(*wide, GetLastError()));
    }

    return read_capped([&](char* into, size_t room) -> Result<size_t> {
        DWORD n = 0;
        // At the end of a file ReadFile succeeds with n at 0.
        if (ReadFile(file.handle, into, DWORD(room), &n, nullptr)) return size_t(n);
        if (GetLastError() == ERROR_BROKEN_PIPE) return 0;  // a pipe's writer is done
        return std::unexpected(Error::Unexpected);
    });
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
