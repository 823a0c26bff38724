/*
 * Sorts GetLastError() codes with two switches, because one code can mean different things at
 * different steps: ERROR_ACCESS_DENIED is AccessDenied on opening but NotOpenForWriting on
 * writing, and ERROR_LOCK_VIOLATION is AccessDenied or LockViolation. Codes without a case become
 * Unexpected.
 */
#include <windows.h>

#include "files/os_errors.h"

// No code gives IsDir here: save_file finds a folder by its attributes before it tries to create
// anything.
Error open_error(SystemError err) {
    switch (err) {
        // A missing file and a missing folder on the way count as the same. path_error() examines
        // the path for a more exact name first and falls back on this one.
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return Error::FileNotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:  // another program holds the file
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_PRIVILEGE_NOT_HELD:
            return Error::AccessDenied;
        case ERROR_DIRECTORY:  // a folder was expected
            return Error::NotDir;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return Error::NameTooLong;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return Error::BadPathName;
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_UNIT:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return Error::NoDevice;
        default:
            return Error::Unexpected;
    }
}

Error write_error(SystemError err) {
    switch (err) {
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_NO_SYSTEM_RESOURCES:
        case ERROR_WORKING_SET_QUOTA:
        case ERROR_NOT_ENOUGH_QUOTA:
            return Error::SystemResources;
        case ERROR_OPERATION_ABORTED:
            return Error::OperationAborted;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:  // the reading end of a pipe is closed
            return Error::BrokenPipe;
        case ERROR_INVALID_HANDLE:
        case ERROR_ACCESS_DENIED:  // a handle opened without write access
            return Error::NotOpenForWriting;
        case ERROR_LOCK_VIOLATION:  // another program locked that part of the file
            return Error::LockViolation;
        default:
            return Error::Unexpected;
    }
}
