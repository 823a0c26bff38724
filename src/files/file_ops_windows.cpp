#include <windows.h>

#include <string>

#include "files/file_ops.h"

namespace {

// `path` from its drive on: Wine's ReplaceFileW fails on a bare name, as "level.json".
std::wstring full_path(const wchar_t* path) {
    const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path, size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

// ReplaceFileW gives the new file the old one's attributes, security settings and other
// streams; with no old file there is nothing to keep, and the new file is moved in.
int replace_keeping_attributes(const wchar_t* from, const wchar_t* to) {
    if (ReplaceFileW(full_path(to).c_str(), full_path(from).c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return 1;
    }
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return 0;
    return int(MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

}  // namespace

const FileOps& system_file_ops() {
    static const FileOps ops{
        .create = [](const wchar_t* path, unsigned long access, unsigned long share,
                     unsigned long disposition) -> void* {
            return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        },
        .write =
            [](void* file, const void* data, unsigned long size, unsigned long* written) {
                return int(WriteFile(file, data, size, written, nullptr));
            },
        .flush = [](void* file) { return int(FlushFileBuffers(file)); },
        .close = [](void* file) { return int(CloseHandle(file)); },
        .replace = replace_keeping_attributes,
        .remove = [](const wchar_t* path) { return int(DeleteFileW(path)); },
    };
    return ops;
}
