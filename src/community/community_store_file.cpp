/*
 * Keeps the record in a file: loading checks what is at the path before reading it whole and
 * parsing it, and saving writes the JSON through the private file functions. The default place is
 * worked out afresh on each save, to tell whether the folder is the game's own.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "community/community_store.h"
#include "community/private_file.h"
#include "community/user_data_folder.h"

namespace {

#if defined(_WIN32)
// Saving cuts the folder off the default place at the last separator, so both must use this one.
constexpr char SEPARATOR = '\\';
#else
constexpr char SEPARATOR = '/';
#endif
constexpr const char* RECORD_NAME = "community.json";
// Far more than any user's record; a larger file is not one of ours.
constexpr std::uintmax_t MAX_RECORD_BYTES = std::uintmax_t(1) << 20;

// Going through char8_t makes the path read as UTF-8; on Windows plain chars would be read in the
// system's code page.
std::filesystem::path native(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

Result<std::string> default_community_place() {
    const Result<std::string> folder = user_data_folder();
    if (!folder) return std::unexpected(folder.error());
    return *folder + SEPARATOR + RECORD_NAME;
}

Result<CommunityRecord> load_community_record(const std::string& place) {
    const std::filesystem::path path = native(place);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which may be set for a missing path too; the other order could turn a
    // first run into AccessDenied.
    if (status.type() == std::filesystem::file_type::not_found) return CommunityRecord{};
    if (ec) return std::unexpected(Error::AccessDenied);
    if (status.type() == std::filesystem::file_type::directory) {
        return std::unexpected(Error::IsDir);
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be told is let through, and opening the file decides.
    if (!ec && size > MAX_RECORD_BYTES) return std::unexpected(Error::FileTooBig);
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::unexpected(Error::AccessDenied);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::unexpected(Error::Unexpected);
    if (text.empty()) return CommunityRecord{};  // made private before its first save ended
    return community_record_from_json(text);
}

Result<void> save_community_record(const std::string& place, const CommunityRecord& record) {
    if (const Result<std::string> standard = default_community_place();
        standard && *standard == place) {
        const Result<void> folder = make_private_folder(place.substr(0, place.rfind(SEPARATOR)));
        if (!folder) return folder;
    }
    return save_private_file(place, community_record_json(record));
}
