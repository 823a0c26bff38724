// Saving a level: the bytes land whole or not at all, the old file survives any failure,
// its permissions and links are kept.

#include "files/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "broken_save_step.h"
#include "level/write_level.h"
#include "level_text.h"
#include "path_cases.h"
#include "scratch_dir.h"

namespace {

// The mask keeps the permission bits with the set-user-ID, set-group-ID and sticky bits and drops
// the file type. stat follows links, so for a link this is the mode of the file it leads to.
mode_t mode_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Root passes the permission checks, so a test that expects a refusal would see the save succeed.
bool running_as_root() {
    return ::geteuid() == 0;
}

TEST(SaveFile, WritesTheDocumentToANewFile) {
    ScratchDir dir;
    const Level level = minimal_level();
    ASSERT_TRUE(write_level(dir / "new.json", level).has_value());
    EXPECT_EQ(read_bytes(dir / "new.json"), level_document(level));
    EXPECT_EQ(dir.names(), std::set<std::string>{"new.json"});
    // The mask can only be read by setting another, so it is set to 0 and put back at once. It
    // belongs to the whole process, and no file should be created between the two calls.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets the usual default: with a mask of 022 this is 0644.
    EXPECT_EQ(mode_of(dir / "new.json"), 0666 & ~mask);
}

TEST(SaveFile, KeepsPermissionBits) {
    // 0664 is the telling mode: under a common mask of 022 a newly created file would lose the
    // group's write bit, so the save has to set the mode itself. Each mode lets the owner write,
    // as the save refuses a file it may not write.
    for (const mode_t mode : {0600, 0640, 0664, 0750}) {
        ScratchDir dir;
        write_bytes(dir / "level.json", "old");
        ASSERT_EQ(::chmod((dir / "level.json").c_str(), mode), 0);
        ASSERT_TRUE(save_file(dir / "level.json", "new").has_value());
        EXPECT_EQ(read_bytes(dir / "level.json"), "new");
        EXPECT_EQ(mode_of(dir / "level.json"), mode);
    }
}

TEST(SaveFile, ReplacesTheFileALinkPointsTo) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "real");
    write_bytes(dir / "real/level.json", "old");
    ::chmod((dir / "real/level.json").c_str(), 0640);
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory, so the save must follow it in the same way.
    std::filesystem::create_symlink("real/level.json", dir / "relative");
    // Two links in a row: chain leads to relative, and relative to real/level.json. Following only
    // one would replace the second link with a file.
    std::filesystem::create_symlink(dir / "relative", dir / "chain");
    std::filesystem::create_symlink("real/missing.json", dir / "dangling");

    ASSERT_TRUE(save_file(dir / "chain", "through two links").has_value());
    // Renaming a new file onto a link's own path would replace the link, so both links are checked
    // to be links still.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "chain"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "relative"));
    EXPECT_EQ(read_bytes(dir / "real/level.json"), "through two links");
    EXPECT_EQ(mode_of(dir / "real/level.json"), 0640u);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"chain", "dangling", "real", "relative"}));

    // The link's target does not exist yet. The save must create it where the link points, not
    // fail and not put a file in the link's place.
    ASSERT_TRUE(save_file(dir / "dangling", "created").has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
    EXPECT_EQ(read_bytes(dir / "real/missing.json"), "created");
}

TEST(SaveFile, WritesADeviceInPlace) {
    ASSERT_TRUE(save_file("/dev/null", "{}").has_value());
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    // A save that renamed a new file over the path would leave a regular file here, so the path
    // must still be a character device.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(SaveFile, NamesWhyThePathCannotBeWritten) {
    ScratchDir dir;
    write_bytes(dir / "file", "old");
    std::filesystem::create_directory(dir / "folder");
    expect_path_errors(paths_no_system_saves_at(dir),
                       [](const std::string& path) { return save_file(path, "{}"); });
    // The failed attempts include a path that goes through "file" as if it were a folder; neither
    // its bytes nor the folder's contents may change.
    EXPECT_EQ(read_bytes(dir / "file"), "old");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"file", "folder"}));
}

TEST(SaveFile, RefusesWhatMayNotBeWritten) {
    if (running_as_root()) GTEST_SKIP() << "permissions do not bind root";
    ScratchDir dir;
    // The folder is writable, so a rename over this file would succeed whatever the file's own
    // mode. Only a check of the file itself can refuse it.
    write_bytes(dir / "read-only.json", "old");
    ::chmod((dir / "read-only.json").c_str(), 0444);
    // The opposite case: the file inside may be written, but its folder takes no new entries, so
    // the new file cannot be created beside it.
    std::filesystem::create_directory(dir / "locked");
    write_bytes(dir / "locked/level.json", "old");
    ::chmod((dir / "locked").c_str(), 0555);

    for (const std::string& path : {dir / "read-only.json", dir / "locked/level.json"}) {
        const Result<void> saved = save_file(path, "new");
        ASSERT_FALSE(saved.has_value()) << path;
        EXPECT_EQ(saved.error(), Error::AccessDenied) << path;
        EXPECT_EQ(read_bytes(path), "old");
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"locked", "read-only.json"}));
}

// Each step of the save made to fail in turn: the error is named, the previous file keeps
// every byte, and no temporary file is left behind.
TEST(SaveFile, AFailedStepLeavesThePreviousFileWhole) {
    const auto failing = [](int err) {
        // Takes any arguments, so one lambda can stand in for write, fsync, fchmod and rename. It
        // does nothing but set errno and return -1, as a failing system call does.
        return [err](auto&&...) {
            errno = err;
            return -1;
        };
    };
    // Creating the new file: the second open (the first checks the old file is writable).
    const auto failing_create = [](int err) {
        // The count lives in the lambda, so each case starts again from zero. Other opens go
        // through to the system.
        return [err, calls = 0](const char* path, int flags, mode_t mode) mutable {
            if (++calls == 2) {
                errno = err;
                return -1;
            }
            return system_file_ops().open(path, flags, mode);
        };
    };
    // A write that returns 0 sets no error and makes no progress; taken for a short write it would
    // be repeated for ever, so it has to count as a failure.
    const BrokenSaveStep cases[] = {
        {"create: no permission", [&](FileOps& ops) { ops.open = failing_create(EACCES); },
         Error::AccessDenied},
        {"create: no space", [&](FileOps& ops) { ops.open = failing_create(ENOSPC); },
         Error::Unexpected},
        {"write: input/output error", [&](FileOps& ops) { ops.write = failing(EIO); },
         Error::Unexpected},
        {"write: out of kernel memory", [&](FileOps& ops) { ops.write = failing(ENOMEM); },
         Error::SystemResources},
        {"write: aborted", [&](FileOps& ops) { ops.write = failing(ECANCELED); },
         Error::OperationAborted},
        {"write: broken pipe", [&](FileOps& ops) { ops.write = failing(EPIPE); },
         Error::BrokenPipe},
        {"write: not open for writing", [&](FileOps& ops) { ops.write = failing(EBADF); },
         Error::NotOpenForWriting},
        {"write: disk full part way",
         [](FileOps& ops) {
             // The first write really puts half the data into the new file and the next reports a
             // full disk. The save has to notice after part of the document has landed and must
             // not let that half replace the previous file.
             ops.write = [written = false](int fd, const void* data,
                                           size_t size) mutable -> ssize_t {
                 if (written) {
                     errno = ENOSPC;
                     return -1;
                 }
                 written = true;
                 return ::write(fd, data, size / 2);
             };
         },
         Error::Unexpected},
        {"write: nothing written",
         [](FileOps& ops) { ops.write = [](auto&&...) { return ssize_t(0); }; }, Error::Unexpected},
        {"flush", [&](FileOps& ops) { ops.fsync = failing(EIO); }, Error::Unexpected},
        {"flush: disk full", [&](FileOps& ops) { ops.fsync = failing(ENOSPC); }, Error::Unexpected},
        {"close",
         [](FileOps& ops) {
             ops.close = [](int fd) {
                 ::close(fd);
                 // Set after the real close, which may change errno itself. The descriptor is
                 // truly closed, so the case leaks none while it reports a failure.
                 errno = EIO;
                 return -1;
             };
         },
         Error::Unexpected},
        {"permissions", [&](FileOps& ops) { ops.fchmod = failing(EPERM); }, Error::AccessDenied},
        {"rename: no permission", [&](FileOps& ops) { ops.rename = failing(EACCES); },
         Error::AccessDenied},
        {"rename: across devices", [&](FileOps& ops) { ops.rename = failing(EXDEV); },
         Error::Unexpected},
    };
    expect_each_broken_step_keeps_the_old_file(cases);
}

// Short writes and interrupted calls are carried on, not taken for failures.
TEST(SaveFile, CarriesOnAfterShortAndInterruptedWrites) {
    ScratchDir dir;
    FileOps ops = system_file_ops();
    // Odd calls write at most seven bytes and even calls are interrupted with nothing written. The
    // save must go on after the 7 bytes written, repeat the interrupted call with the same data,
    // and so on.
    ops.write = [call = 0](int fd, const void* data, size_t size) mutable -> ssize_t {
        if (++call % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<size_t>(size, 7));
    };
    Level level = minimal_level();
    // Makes the document long enough to need many calls, so both kinds of interruption come up
    // again and again.
    level.start_dialogue = {{"a longer text, written seven bytes at a time", std::nullopt}};
    ASSERT_TRUE(write_level(dir / "level.json", level, ops).has_value());
    // A piece skipped after a short write, or written twice after an interruption, would show
    // here.
    EXPECT_EQ(read_bytes(dir / "level.json"), level_document(level));
}

}  // namespace
