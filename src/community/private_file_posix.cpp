#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "community/private_file.h"
#include "files/os_errors.h"
#include "files/save_file.h"

namespace {

constexpr mode_t PRIVATE_FOLDER = 0700;
constexpr mode_t PRIVATE_FILE = 0600;

// The folder itself, its parent existing. One that exists is made private when it is the
// user's own.
Result<void> make_one_folder(const std::string& path) {
    if (::mkdir(path.c_str(), PRIVATE_FOLDER) == 0) {
        // mkdir's mode passes through the umask; the folder must not.
        if (::chmod(path.c_str(), PRIVATE_FOLDER) != 0) return std::unexpected(open_error(errno));
        return {};
    }
    if (errno != EEXIST) return std::unexpected(open_error(errno));
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::unexpected(open_error(errno));
    if (!S_ISDIR(info.st_mode)) return std::unexpected(Error::NotDir);
    return {};
}

}  // namespace

Result<void> make_private_folder(const std::string& path) {
    if (path.empty()) return std::unexpected(Error::FileNotFound);
    // The folders above are made as the user's other data folders are; only the last one is
    // the game's, and private.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), PRIVATE_FOLDER) != 0 && errno != EEXIST) {
            return std::unexpected(open_error(errno));
        }
    }
    if (Result<void> made = make_one_folder(path); !made) return made;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::unexpected(open_error(errno));
    if (info.st_uid == ::getuid() && (info.st_mode & 077) != 0 &&
        ::chmod(path.c_str(), PRIVATE_FOLDER) != 0) {
        return std::unexpected(open_error(errno));
    }
    return {};
}

Result<void> save_private_file(const std::string& path, std::string_view bytes) {
    // save_file gives the new file the old one's permissions: the old one is made private
    // first, or created private and empty when there is none, before any secret is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, PRIVATE_FILE);
    if (fd < 0) return std::unexpected(open_error(errno));
    struct stat info {};
    const bool checked = ::fstat(fd, &info) == 0;
    const int err = errno;
    if (checked && S_ISREG(info.st_mode) && (info.st_mode & 07777) != PRIVATE_FILE &&
        ::fchmod(fd, PRIVATE_FILE) != 0) {
        const int chmod_err = errno;
        ::close(fd);
        return std::unexpected(open_error(chmod_err));
    }
    ::close(fd);
    if (!checked) return std::unexpected(open_error(err));
    return save_file(path, bytes);
}
