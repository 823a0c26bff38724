#pragma once
// The file operations a save goes through, as a record of functions, so that a test can
// make any step fail (creating, writing, flushing, closing, renaming). The system's own
// calls are system_file_ops().

#include <sys/types.h>

#include <functional>

struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};

const FileOps& system_file_ops();
