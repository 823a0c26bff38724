// Where the record lives on the desktop: the user's data folder as the environment names
// it, and a file only its user may read, from before its first byte is written.

#include "community/community_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "community/private_file.h"
#include "community/user_data_folder.h"
#include "scratch_dir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

#if defined(_WIN32)
// Saves and loads a sample account on the real file system, with an environment variable pointed
// at a scratch directory so that the user's own record stays untouched. The variables and the
// umask belong to the whole process, so their guards put the old values back on destruction, and
// the tests rely on scope and on not running in parallel threads. Tests of permission bits and of
// the folder's choice are built only outside Windows.
constexpr const char* DATA_VARIABLE = "APPDATA";
#else
constexpr const char* DATA_VARIABLE = "XDG_DATA_HOME";
#endif

// Sets an environment variable for the test's length, and restores it.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied before set runs, because a later setenv may invalidate the
        // pointer getenv returned. old_ stays empty if the variable was unset, so the destructor
        // can unset it again instead of leaving it empty.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~EnvironmentValue() { set(old_ ? old_->c_str() : nullptr); }

  private:
    void set(const char* value) {
#if defined(_WIN32)
        // On Windows an empty value removes the variable, so null and "" have the same effect
        // here.
        _putenv_s(name_, value ? value : "");
#else
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
#endif
    }
    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals or constants.
    const char* name_;
    std::optional<std::string> old_;
};

CommunityRecord one_account() {
    CommunityRecord record;
    ServerAccount& account = account_for(record, "http://127.0.0.1:8480");
    account.author = 3;
    account.name = "ann";
    account.token = "secret-token";
    remember_published(account, "@1", 9);
    return record;
}

}  // namespace

TEST(CommunityStore, KeepsTheRecordInTheUsersDataFolder) {
    ScratchDir scratch;
    const EnvironmentValue data(DATA_VARIABLE, scratch.path().c_str());
    const Result<std::string> place = default_community_place();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(utf8_path(*place), utf8_path(scratch / "tovekin") / "community.json");

    // A file that does not exist yet loads as an empty record, not as an error.
    EXPECT_EQ(load_community_record(*place), CommunityRecord{}) << "nothing kept yet";
    ASSERT_TRUE(save_community_record(*place, one_account()).has_value());
    EXPECT_EQ(load_community_record(*place), one_account());

    CommunityRecord changed = one_account();
    // This adds a second account, so the next save has to replace the file's contents with a
    // longer record.
    account_for(changed, "http://[::1]:9000").token = "another";
    ASSERT_TRUE(save_community_record(*place, changed).has_value());
    EXPECT_EQ(load_community_record(*place), changed);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"tovekin"});
}

TEST(CommunityStore, RefusesARecordItCannotRead) {
    ScratchDir scratch;
    write_bytes(scratch / "broken.json", "{\"accounts\": [");
    EXPECT_EQ(load_community_record(scratch / "broken.json"), std::unexpected(Error::SyntaxError));
    // A directory in place of the file is an error of its own and is not mistaken for a record not
    // yet saved.
    EXPECT_EQ(load_community_record(scratch.path()), std::unexpected(Error::IsDir));
}

#if !defined(_WIN32)

namespace {

// The mask 07777 drops the file type but keeps setuid, setgid and sticky, so comparing with 0600
// also shows that none of those is set.
mode_t mode_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A umask that would leave everything readable by everyone, for the test's length.
struct OpenUmask {
    // umask returns the previous mask, so this one initializer both opens the mask and remembers
    // what to restore. With a mask of 0 the system removes no bits, and a private mode can come
    // only from the saving code.
    mode_t old = ::umask(0);
    ~OpenUmask() { ::umask(old); }
};

}  // namespace

TEST(CommunityStore, OnlyTheUserMayReadTheToken) {
    const OpenUmask open_umask;
    ScratchDir scratch;
    const EnvironmentValue data("XDG_DATA_HOME", (scratch / "share").c_str());
    const std::string place = *default_community_place();
    ASSERT_TRUE(save_community_record(place, one_account()).has_value());
    EXPECT_EQ(mode_of(scratch / "share/tovekin"), 0700u);
    EXPECT_EQ(mode_of(place), 0600u);

    // Loosened by someone since: tightened again at the next save, folder and file.
    ::chmod(place.c_str(), 0644);
    ::chmod((scratch / "share/tovekin").c_str(), 0755);
    ASSERT_TRUE(save_community_record(place, one_account()).has_value());
    EXPECT_EQ(mode_of(place), 0600u);
    EXPECT_EQ(mode_of(scratch / "share/tovekin"), 0700u);
}

// In the default place the tovekin folder is tightened to 0700, but a folder the user chose keeps
// its 0755 and only the file becomes private.
TEST(CommunityStore, AFileNamedByTheUserIsPrivateAndItsFolderLeftAlone) {
    const OpenUmask open_umask;
    ScratchDir scratch;
    ::chmod(scratch.path().c_str(), 0755);
    const std::string place = scratch / "ci-token.json";
    ASSERT_TRUE(save_community_record(place, one_account()).has_value());
    EXPECT_EQ(mode_of(place), 0600u);
    EXPECT_EQ(mode_of(scratch.path()), 0755u);
    EXPECT_EQ(load_community_record(place), one_account());
}

TEST(UserDataFolder, FollowsTheEnvironment) {
    const EnvironmentValue home("HOME", "/home/ann");
    {
        // The inner scope ends this override before the loop below sets the same variable.
        const EnvironmentValue data("XDG_DATA_HOME", "/data/ann");
        EXPECT_EQ(user_data_folder(), "/data/ann/tovekin");
    }
    // A relative path or an empty value counts as no setting, and the folder falls back to the one
    // under HOME.
    for (const char* ignored : {"relative/share", ""}) {
        const EnvironmentValue data("XDG_DATA_HOME", ignored);
        EXPECT_EQ(user_data_folder(), "/home/ann/.local/share/tovekin") << ignored;
    }
    const EnvironmentValue data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(user_data_folder(), "/home/ann/.local/share/tovekin");
    // The guards nest: no_home is destroyed first and puts back "/home/ann", then home restores
    // the value from before the test.
    const EnvironmentValue no_home("HOME", nullptr);
    EXPECT_EQ(user_data_folder(), std::unexpected(Error::FileNotFound));
}

#endif
