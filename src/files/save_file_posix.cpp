#include "files/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <utility>

#include "files/os_errors.h"

namespace {

constexpr int MAX_LINK_HOPS = 40;  // as the kernel allows
constexpr int MAX_NAME_TRIES = 100;

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The path of the file that `path` names once every symbolic link at its end is followed
// (the link may point to a file that does not exist yet).
Result<std::string> link_target(std::string path) {
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) return std::unexpected(open_error(errno));
        if (size_t(n) == sizeof target) return std::unexpected(Error::NameTooLong);
        const std::string next(target, size_t(n));
        if (next.starts_with('/') || path.find('/') == std::string::npos) {
            path = next;
        } else {
            path = directory_of(path) + "/" + next;
        }
    }
    return std::unexpected(Error::Unexpected);  // a loop of links
}

Result<void> write_all(const FileOps& ops, int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::unexpected(write_error(errno));
        if (n == 0) return std::unexpected(Error::Unexpected);
        done += size_t(n);
    }
    return {};
}

// Devices and pipes: there is no previous file to keep and nothing to rename over.
Result<void> write_in_place(const FileOps& ops, const std::string& path, std::string_view bytes) {
    const int fd = ops.open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return std::unexpected(open_error(errno));
    Result<void> written = write_all(ops, fd, bytes);
    if (ops.close(fd) != 0 && written) return std::unexpected(write_error(errno));
    return written;
}

// The new file while it is written; removed again unless it was renamed into place.
struct TemporaryFile {
    const FileOps& ops;
    std::string path;
    int fd = -1;
    bool renamed = false;

    ~TemporaryFile() {
        if (fd >= 0) ops.close(fd);
        if (!path.empty() && !renamed) ops.unlink(path.c_str());
    }
};

Result<void> create_temporary(TemporaryFile& temp, const std::string& directory) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < MAX_NAME_TRIES; ++attempt) {
        std::string path = directory + "/.tovekin-save-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + ".tmp";
        const int fd =
            temp.ops.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            // Moved, not copied: nothing may fail between creating the file and handing it
            // to `temp`, which removes it again if the save does not finish.
            temp.fd = fd;
            temp.path = std::move(path);
            return {};
        }
        if (errno != EEXIST) return std::unexpected(open_error(errno));
    }
    return std::unexpected(Error::Unexpected);
}

// Makes the rename itself last; the new file is in place already, so a failure here is
// not one of the save.
void flush_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Result<void> save_file(const std::string& path, std::string_view bytes, const FileOps& ops) try {
    if (path.empty()) return std::unexpected(Error::FileNotFound);
    if (path.find('\0') != std::string::npos) return std::unexpected(Error::BadPathName);
    const Result<std::string> target = link_target(path);
    if (!target) return std::unexpected(target.error());

    struct stat info {};
    const bool exists = ::stat(target->c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return std::unexpected(open_error(errno));
    if (exists && S_ISDIR(info.st_mode)) return std::unexpected(Error::IsDir);
    if (!exists && target->ends_with('/')) return std::unexpected(Error::IsDir);
    if (exists && !S_ISREG(info.st_mode)) return write_in_place(ops, *target, bytes);
    if (exists) {
        // A file we may not write stays as it is, though its directory would let us
        // replace it.
        const int fd = ops.open(target->c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
        if (fd < 0) return std::unexpected(open_error(errno));
        ops.close(fd);
    }

    const std::string directory = directory_of(*target);
    TemporaryFile temp{ops, {}};
    if (Result<void> created = create_temporary(temp, directory); !created) return created;
    if (exists && ops.fchmod(temp.fd, info.st_mode & 07777) != 0) {
        return std::unexpected(open_error(errno));
    }
    if (Result<void> written = write_all(ops, temp.fd, bytes); !written) return written;
    if (ops.fsync(temp.fd) != 0) return std::unexpected(write_error(errno));
    const int fd = temp.fd;
    temp.fd = -1;  // closed once, whatever close says
    if (ops.close(fd) != 0) return std::unexpected(write_error(errno));
    if (ops.rename(temp.path.c_str(), target->c_str()) != 0) {
        return std::unexpected(open_error(errno));
    }
    temp.renamed = true;
    flush_directory(directory);
    return {};
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
