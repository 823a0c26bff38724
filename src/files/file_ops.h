#pragma once
// The file operations a save goes through, as a record of functions, so that a test can
// make any step fail (creating, writing, flushing, closing, replacing). The system's own
// calls are system_file_ops().

#include <functional>

#if defined(_WIN32)

// The Windows calls, without <windows.h>: a HANDLE is a void*, a DWORD an unsigned long,
// a BOOL an int. A failed call returns INVALID_HANDLE_VALUE or 0 and leaves its reason in
// GetLastError().
struct FileOps {
    // CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)
    std::function<void*(const wchar_t* path, unsigned long access, unsigned long share,
                        unsigned long disposition)>
        create;
    std::function<int(void* file, const void* data, unsigned long size, unsigned long* written)>
        write;
    std::function<int(void* file)> flush;  // FlushFileBuffers
    std::function<int(void* file)> close;  // CloseHandle
    // ReplaceFileW(to, from, ...), keeping what the old file had; MoveFileExW(from, to,
    // MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) when there is no file `to`.
    std::function<int(const wchar_t* from, const wchar_t* to)> replace;
    std::function<int(const wchar_t* path)> remove;  // DeleteFileW
};

#else

#include <sys/types.h>

struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};

#endif

const FileOps& system_file_ops();
