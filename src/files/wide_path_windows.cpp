/*
 * Converts paths for the system's calls and refines the errors those calls give. path_error()
 * examines the path itself for a few ambiguous codes and leaves the rest to open_error().
 */
#include "files/wide_path.h"

#include <windows.h>

#include "files/os_errors.h"

Result<std::wstring> wide_path(const std::string& path) {
    if (path.find('\0') != std::string::npos) return std::unexpected(Error::BadPathName);
    // MultiByteToWideChar fails on a length of 0, which would turn an empty path into BadPathName.
    if (path.empty()) return std::wstring();
    const int size = int(path.size());
    // Without a buffer the call only measures. The size is explicit, so the count includes no
    // terminator, and 0 means invalid bytes.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length <= 0) return std::unexpected(Error::BadPathName);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    return wide;
}

namespace {

constexpr size_t MAX_NAME_LENGTH = 255;  // one part of a path, on NTFS and FAT alike

// Lengths are in UTF-16 units between separators: 255 passes, 256 does not. A final separator
// leaves an empty last part, which passes.
bool has_overlong_part(const std::wstring& path) {
    size_t start = 0;
    for (;;) {
        const size_t end = path.find_first_of(L"\\/", start);
        const size_t length = (end == std::wstring::npos ? path.size() : end) - start;
        if (length > MAX_NAME_LENGTH) return true;
        if (end == std::wstring::npos) return false;
        start = end + 1;
    }
}

bool is_file(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file where the path needs a folder: on the way, or before a final separator.
bool has_file_as_folder(const std::wstring& path) {
    // Starting at 1 skips a leading separator, whose prefix would be empty. For "a\b.txt\c" the
    // prefixes "a" and "a\b.txt" are tested; if the second is a file, the answer is NotDir.
    for (size_t end = path.find_first_of(L"\\/", 1); end != std::wstring::npos;
         end = path.find_first_of(L"\\/", end + 1)) {
        if (is_file(path.substr(0, end))) return true;
    }
    return false;
}

}  // namespace

Error path_error(const std::wstring& path, unsigned long err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
            // The length test needs no system call, so it comes before the attribute lookups.
            if (has_overlong_part(path)) return Error::NameTooLong;
            if (has_file_as_folder(path)) return Error::NotDir;
            break;
    }
    return open_error(err);
}
