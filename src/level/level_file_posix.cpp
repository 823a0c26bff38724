#include "level/level_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "files/os_errors.h"

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<std::string> read_level_file(const std::string& path) try {
    if (path.find('\0') != std::string::npos) return std::unexpected(Error::BadPathName);
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return std::unexpected(open_error(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return std::unexpected(Error::Unexpected);
    if (S_ISDIR(info.st_mode)) return std::unexpected(Error::IsDir);

    // Read up to one byte past the limit: a file that still has more is too big, whatever
    // its size claims (pipes and special files report none).
    std::string bytes;
    bytes.resize(MAX_LEVEL_FILE_BYTES + 1);
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::unexpected(errno == EISDIR ? Error::IsDir : Error::Unexpected);
        if (n == 0) break;
        filled += size_t(n);
    }
    if (filled > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    bytes.resize(filled);
    bytes.shrink_to_fit();
    return bytes;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
