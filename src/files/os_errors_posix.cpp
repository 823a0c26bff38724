/*
 * Two switches sort errno values by the step that failed: save_file sends failures of opening,
 * fchmod and rename to the first, those of write, fsync and close to the second. Values without a
 * case become Unexpected.
 */
#include "files/os_errors.h"

#include <cerrno>

Error open_error(SystemError err) {
    switch (err) {
        case ENOENT:
            return Error::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:  // a running program's file
        case EBUSY:
            return Error::AccessDenied;
        case EISDIR:
            return Error::IsDir;
        case ENOTDIR:
            return Error::NotDir;
        case ENAMETOOLONG:
            return Error::NameTooLong;
        case EILSEQ:  // a name the file system refuses
            return Error::BadPathName;
        case ENODEV:
        case ENXIO:
            return Error::NoDevice;
        default:
            return Error::Unexpected;
    }
}

Error write_error(SystemError err) {
    switch (err) {
        case ENOMEM:
        case ENOBUFS:
            return Error::SystemResources;
        case ECANCELED:
            return Error::OperationAborted;
        case EPIPE:
            return Error::BrokenPipe;
        // A descriptor opened only for reading also gives EBADF on write.
        case EBADF:
            return Error::NotOpenForWriting;
        // EINTR from fsync or close ends here too; write_all retries it only for write.
        default:
            return Error::Unexpected;
    }
}
