/*
 * Owns a temporary directory for the lifetime of a ScratchDir and keeps path conversion in one
 * place. Strings pass through utf8_path on the way to the file system and through utf8_string on
 * the way back, so names survive where the native encoding is not UTF-8.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards. Paths are
// UTF-8 strings, as the game's file functions take them on every platform.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

inline std::filesystem::path utf8_path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string utf8_string(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class ScratchDir {
  public:
    ScratchDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("tovekin-test-" + std::to_string(random()));
            // False means the name was taken already, so another number is tried; other errors
            // throw.
            if (std::filesystem::create_directory(path_)) return;
        }
        std::abort();
    }
    ~ScratchDir() {
        std::error_code ignored;
        // Gives the owner's rights back to the directory itself, since a test may have taken them
        // and remove_all could then not empty it. Errors are dropped because a destructor must not
        // throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same directory a second time.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path() const { return utf8_string(path_); }
    std::string operator/(const std::string& name) const {
        return utf8_string(path_ / utf8_path(name));
    }

    // The names in the directory.
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            result.insert(utf8_string(entry.path().filename()));
        }
        return result;
    }

  private:
    std::filesystem::path path_;
};

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(utf8_path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
