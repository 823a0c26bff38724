#include <windows.h>

#include "community/private_file.h"
#include "files/save_file.h"
#include "files/wide_path.h"

Result<void> make_private_folder(const std::string& path) {
    const Result<std::wstring> wide = wide_path(path);
    if (!wide) return std::unexpected(wide.error());
    // Each folder on the way; those above the last may be a drive or a share, which
    // cannot be made and need not be: whether the last one is there is what counts.
    for (size_t at = wide->find_first_of(L"\\/", 1); at != std::wstring::npos;
         at = wide->find_first_of(L"\\/", at + 1)) {
        CreateDirectoryW(wide->substr(0, at).c_str(), nullptr);
    }
    if (!CreateDirectoryW(wide->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return std::unexpected(path_error(*wide, GetLastError()));
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::unexpected(path_error(*wide, GetLastError()));
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::unexpected(Error::NotDir);
    return {};
}

Result<void> save_private_file(const std::string& path, std::string_view bytes) {
    return save_file(path, bytes);
}
