#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "files/os_errors.h"
#include "files/save_file.h"
#include "files/wide_path.h"

namespace {

constexpr int MAX_NAME_TRIES = 100;
constexpr DWORD MAX_WRITE = 1u << 30;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool is_separator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The folder part of `path` as a prefix for a name in it: up to its last separator, the
// drive of "C:name", or nothing (the current folder).
std::wstring folder_prefix(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) return path.substr(0, separator + 1);
    if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
    return {};
}

Result<void> write_all(const FileOps& ops, HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = DWORD(std::min<size_t>(bytes.size(), MAX_WRITE));
        if (!ops.write(file, bytes.data(), size, &written)) {
            return std::unexpected(write_error(GetLastError()));
        }
        if (written == 0) return std::unexpected(Error::Unexpected);
        bytes.remove_prefix(written);
    }
    return {};
}

// Devices (NUL, CON, a pipe): there is no previous file to keep and nothing to replace.
Result<void> write_in_place(const FileOps& ops, HANDLE file, std::string_view bytes) {
    Result<void> written = write_all(ops, file, bytes);
    if (!ops.close(file) && written) return std::unexpected(write_error(GetLastError()));
    return written;
}

// The new file while it is written; removed again unless it replaced the old one.
struct TemporaryFile {
    const FileOps& ops;
    std::wstring path;
    HANDLE file = INVALID_HANDLE_VALUE;
    bool replaced = false;

    ~TemporaryFile() {
        if (file != INVALID_HANDLE_VALUE) ops.close(file);
        if (!path.empty() && !replaced) ops.remove(path.c_str());
    }
};

Result<void> create_temporary(TemporaryFile& temp, const std::wstring& folder) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < MAX_NAME_TRIES; ++attempt) {
        std::wstring path = folder + L".tovekin-save-" + std::to_wstring(GetCurrentProcessId()) +
                            L"-" + std::to_wstring(counter++) + L".tmp";
        // No sharing: nobody else sees it half written.
        const HANDLE file = temp.ops.create(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE) {
            // Moved, not copied: nothing may fail between creating the file and handing it
            // to `temp`, which removes it again if the save does not finish.
            temp.file = file;
            temp.path = std::move(path);
            return {};
        }
        const DWORD err = GetLastError();
        if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) {
            return std::unexpected(path_error(path, err));
        }
    }
    return std::unexpected(Error::Unexpected);
}

}  // namespace

Result<void> save_file(const std::string& path, std::string_view bytes, const FileOps& ops) try {
    if (path.empty()) return std::unexpected(Error::FileNotFound);
    const Result<std::wstring> target = wide_path(path);
    if (!target) return std::unexpected(target.error());

    const DWORD attributes = GetFileAttributesW(target->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::unexpected(Error::IsDir);
    }
    if (is_separator(target->back())) {
        // A name ending in a separator can only be a folder's.
        const Error error = path_error(*target, ERROR_PATH_NOT_FOUND);
        return std::unexpected(error == Error::FileNotFound ? Error::IsDir : error);
    }
    // A file we may not write (read-only, or held by another program) stays as it is.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return std::unexpected(Error::AccessDenied);
    }
    const HANDLE existing = ops.create(target->c_str(), GENERIC_WRITE, SHARE_ALL, OPEN_EXISTING);
    if (existing == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        if (err != ERROR_FILE_NOT_FOUND) return std::unexpected(path_error(*target, err));
    } else if (GetFileType(existing) != FILE_TYPE_DISK) {
        return write_in_place(ops, existing, bytes);
    } else {
        ops.close(existing);
    }

    TemporaryFile temp{ops, {}};
    if (Result<void> created = create_temporary(temp, folder_prefix(*target)); !created) {
        return created;
    }
    if (Result<void> written = write_all(ops, temp.file, bytes); !written) return written;
    if (!ops.flush(temp.file)) return std::unexpected(write_error(GetLastError()));
    const HANDLE file = temp.file;
    temp.file = INVALID_HANDLE_VALUE;  // closed once, whatever CloseHandle says
    if (!ops.close(file)) return std::unexpected(write_error(GetLastError()));
    if (!ops.replace(temp.path.c_str(), target->c_str())) {
        const DWORD err = GetLastError();
        // ReplaceFileW's name for an old file it may not take away (held, or protected).
        if (err == ERROR_UNABLE_TO_REMOVE_REPLACED) return std::unexpected(Error::AccessDenied);
        return std::unexpected(path_error(*target, err));
    }
    temp.replaced = true;
    return {};
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
