#include <windows.h>

#include "files/file_ops.h"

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
        .replace =
            [](const wchar_t* from, const wchar_t* to) {
                return int(
                    MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
            },
        .remove = [](const wchar_t* path) { return int(DeleteFileW(path)); },
    };
    return ops;
}
