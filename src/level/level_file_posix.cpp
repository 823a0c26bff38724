/*
 * Reads a file through a descriptor: open it, refuse a folder, then give read_capped a callback
 * that fetches the next bytes. Failures come back as Error values, and the descriptor is closed on
 * every way out, a thrown bad_alloc included.
 */
#include "level/level_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "files/os_errors.h"
#include "level/capped_read.h"

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<std::string> read_level_file(const std::string& path) try {
    // c_str() would end at the NUL, so the system would open a different, shorter path.
    if (path.find('\0') != std::string::npos) return std::unexpected(Error::BadPathName);
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return std::unexpected(open_error(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return std::unexpected(Error::Unexpected);
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(info.st_mode)) return std::unexpected(Error::IsDir);

    return read_capped([&](char* into, size_t room) -> Result<size_t> {
        for (;;) {
            const ssize_t n = ::read(file.fd, into, room);
            if (n >= 0) return size_t(n);
            if (errno != EINTR)
                return std::unexpected(errno == EISDIR ? Error::IsDir : Error::Unexpected);
        }
    });
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
