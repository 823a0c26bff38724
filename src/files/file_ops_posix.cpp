/*
 * Fills the record of file functions with the POSIX calls, each passing its arguments and result
 * through unchanged.
 */
#include "files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

const FileOps& system_file_ops() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const FileOps ops{
        .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        .write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        .fsync = [](int fd) { return ::fsync(fd); },
        .close = [](int fd) { return ::close(fd); },
        .fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        .rename = [](const char* from, const char* to) { return std::rename(from, to); },
        .unlink = [](const char* path) { return ::unlink(path); },
    };
    return ops;
}
