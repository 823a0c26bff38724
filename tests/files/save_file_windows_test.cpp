// Saving a level on Windows: UTF-8 names, the bytes land whole or not at all, the old file
// survives any failure and its attributes and access list outlive a save, and files held by
// other programs are left alone.

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "broken_save_step.h"
#include "files/save_file.h"
#include "level/write_level.h"
#include "level_text.h"
#include "path_cases.h"
#include "scratch_dir.h"

namespace {

// Saves real files, mostly in a scratch folder, and compares the bytes and often the folder's
// listing too, so a leftover temporary file fails a test just as wrong content does. Refusals by
// the system are provoked with real attributes, handles and access lists, which the helpers set
// and read through the wide Windows calls. Failures that are hard to provoke on demand come from a
// FileOps table with one function swapped, which the save then calls in place of the system's.
TEST(SaveFile, WritesToANameWithSpacesAndAccents) {
    ScratchDir dir;
    // The snowman is in no Western ANSI code page, so a save that passed the name through one
    // would make a file of another name.
    const std::string name = "\u00e9t\u00e9 \u00e0 la plage \u2603.json";
    const Level level = minimal_level();
    ASSERT_TRUE(write_level(dir / name, level).has_value());
    EXPECT_EQ(read_bytes(dir / name), level_document(level));
    EXPECT_EQ(dir.names(), std::set<std::string>{name});
}

// NUL opens from any folder and discards what it is given, so success is all there is to check.
TEST(SaveFile, WritesADeviceInPlace) {
    EXPECT_TRUE(save_file("NUL", "{}").has_value());
}

TEST(SaveFile, NamesWhyThePathCannotBeWritten) {
    ScratchDir dir;
    write_bytes(dir / "file", "old");
    std::filesystem::create_directory(utf8_path(dir / "folder"));
    std::vector<PathCase> cases = paths_no_system_saves_at(dir);
    // Here the folder is missing, not just the file, and the error is still FileNotFound.
    cases.push_back({dir / "missing\\level.json", Error::FileNotFound});
    // The byte 0xFF occurs nowhere in valid UTF-8, so this path has no wide form to hand to the
    // system.
    cases.push_back({dir.path() + "\\not \xff UTF-8", Error::BadPathName});
    // Windows reserves the question mark as a wildcard, so no file can bear this name.
    cases.push_back({dir / "what?.json", Error::BadPathName});
    expect_path_errors(cases, [](const std::string& path) { return save_file(path, "{}"); });
    EXPECT_EQ(read_bytes(dir / "file"), "old");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"file", "folder"}));
}

std::wstring wide(const std::string& path) {
    return utf8_path(path).wstring();
}

// The access list of `descriptor` in the system's text form.
std::string dacl_text(PSECURITY_DESCRIPTOR descriptor) {
    // The system allocates this text, so it must be copied into a string and then released with
    // LocalFree, not with delete or free.
    char* text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        return "(no text)";
    }
    std::string result = text;
    LocalFree(text);
    return result;
}

// A file's access list.
std::string dacl(const std::wstring& path) {
    // Only the whole descriptor is asked for, hence the null owner, group and list arguments. It
    // is a LocalAlloc block that this function has to free once the text is made.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return "(unreadable)";
    }
    std::string text = dacl_text(descriptor);
    LocalFree(descriptor);
    return text;
}

// Replaces the access list of the file with the one written in `sddl`. The PROTECTED flag keeps
// the folder's inheritable entries from being added to it. False when the text does not parse or
// the system refuses the change.
bool set_dacl(const std::wstring& path, const std::string& sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return false;
    }
    BOOL present = FALSE, defaulted = FALSE;
    // Will point into the descriptor's own memory, so the descriptor may be freed only after the
    // list has been applied.
    PACL acl = nullptr;
    const bool set =
        GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) &&
        SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return set;
}

// Read-only files and files another program holds without letting others write.
TEST(SaveFile, RefusesWhatMayNotBeWritten) {
    ScratchDir dir;
    write_bytes(dir / "read-only.json", "old");
    ASSERT_TRUE(SetFileAttributesW(wide(dir / "read-only.json").c_str(), FILE_ATTRIBUTE_READONLY));
    write_bytes(dir / "held.json", "old");
    // Sharing only reads makes any later open for writing fail while this handle lives, yet still
    // lets read_bytes look at the file inside the loop.
    const HANDLE held = CreateFileW(wide(dir / "held.json").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    for (const std::string& path : {dir / "read-only.json", dir / "held.json"}) {
        const Result<void> saved = save_file(path, "new");
        ASSERT_FALSE(saved.has_value()) << path;
        // Compared by name so that a mismatch prints readable errors. A sharing violation is
        // expected to come out as AccessDenied, the same as the read-only file.
        EXPECT_STREQ(error_name(saved.error()), error_name(Error::AccessDenied)) << path;
        EXPECT_EQ(read_bytes(path), "old");
    }
    // Windows does not delete read-only files, and an open handle without delete sharing blocks
    // deletion too, so both are undone before the scratch folder goes.
    CloseHandle(held);
    SetFileAttributesW(wide(dir / "read-only.json").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"held.json", "read-only.json"}));
}

bool running_under_wine() {
    // Wine's ntdll exports this function and the one in Windows does not. The module is loaded in
    // every process, so its handle can be looked up without loading or releasing anything.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What the old file had beyond its bytes stays with the name: its attributes and who may
// do what with it (a file shared with everyone stays so, though the new file was made with
// the folder's settings).
TEST(SaveFile, KeepsTheOldFilesAttributesAndSecurity) {
    ScratchDir dir;
    const std::string path = dir / "level.json";
    write_bytes(path, "old");
    const std::wstring name = wide(path);
    // Neither attribute forbids writing, unlike FILE_ATTRIBUTE_READONLY, so the save is expected
    // to go through.
    const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), attributes));
    // A protected list with a single entry: allow, full file access, to Everyone (WD).
    const std::string shared_with_everyone = "D:P(A;;FA;;;WD)";
    ASSERT_TRUE(set_dacl(name, shared_with_everyone));
    // Read back from the file instead of reusing the string above, as the system may write the
    // same list with other flags.
    const std::string dacl_before = dacl(name);

    ASSERT_TRUE(save_file(path, "new").has_value());
    EXPECT_EQ(read_bytes(path), "new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"level.json"});
    // Skipped only here, so the checks of the bytes and of the listing above still count under
    // Wine.
    if (running_under_wine()) {
        GTEST_SKIP() << "Wine's ReplaceFileW moves the new file in without merging the old "
                        "one's attributes and access list";
    }
    // Masked because the system may set other bits, such as the archive bit: 0x2022 & 0x2002 is
    // 0x2002 and passes.
    EXPECT_EQ(GetFileAttributesW(name.c_str()) & attributes, attributes);
    EXPECT_EQ(dacl(name), dacl_before);
}

// A file that is not there yet is made, with nothing to keep; a bare name is a file in the
// current folder, replaced as any other.
TEST(SaveFile, MakesAndReplacesFilesGivenByABareName) {
    ScratchDir dir;
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    // The current folder belongs to the whole process, so it has to be put back whatever the saves
    // return.
    ASSERT_TRUE(SetCurrentDirectoryW(wide(dir.path()).c_str()));
    const Result<void> made = save_file("level.json", "{}");
    const Result<void> replaced = save_file("level.json", "{\"tiles\":[]}");
    // Restored before any assertion on the results, since a failed ASSERT returns at once and
    // would leave the process inside the scratch folder, which Windows will not delete while it is
    // current.
    SetCurrentDirectoryW(previous);
    ASSERT_TRUE(made.has_value()) << error_name(made.error());
    ASSERT_TRUE(replaced.has_value()) << error_name(replaced.error());
    EXPECT_EQ(read_bytes(dir / "level.json"), "{\"tiles\":[]}");
    EXPECT_EQ(dir.names(), std::set<std::string>{"level.json"});
}

// Each step of the save made to fail in turn: the error is named, the previous file keeps
// every byte, and no temporary file is left behind.
TEST(SaveFile, AFailedStepLeavesThePreviousFileWhole) {
    const auto failing = [](DWORD err) {
        return [err](auto&&...) {
            SetLastError(err);
            return 0;
        };
    };
    // Creating the new file: the second call (the first checks the old file is writable).
    const auto failing_create = [](DWORD err) {
        // The counter lives in the closure, and each table entry builds a new one, so counting
        // starts at zero for every case. Calls other than the second reach the real system.
        // Failure is INVALID_HANDLE_VALUE here, not 0, which is why `failing` does not serve for
        // create.
        return [err, calls = 0](const wchar_t* path, unsigned long access, unsigned long share,
                                unsigned long disposition) mutable -> void* {
            if (++calls == 2) {
                SetLastError(err);
                return INVALID_HANDLE_VALUE;
            }
            return system_file_ops().create(path, access, share, disposition);
        };
    };
    // Each entry gives a label, the one operation to break and the error the save must report.
    // Several system codes share an error: both disk-full codes and ERROR_CRC come out as
    // Unexpected.
    const BrokenSaveStep cases[] = {
        {"create: access denied",
         [&](FileOps& ops) { ops.create = failing_create(ERROR_ACCESS_DENIED); },
         Error::AccessDenied},
        {"create: disk full", [&](FileOps& ops) { ops.create = failing_create(ERROR_DISK_FULL); },
         Error::Unexpected},
        {"write: out of memory",
         [&](FileOps& ops) { ops.write = failing(ERROR_NOT_ENOUGH_MEMORY); },
         Error::SystemResources},
        {"write: no system resources",
         [&](FileOps& ops) { ops.write = failing(ERROR_NO_SYSTEM_RESOURCES); },
         Error::SystemResources},
        {"write: aborted", [&](FileOps& ops) { ops.write = failing(ERROR_OPERATION_ABORTED); },
         Error::OperationAborted},
        {"write: broken pipe", [&](FileOps& ops) { ops.write = failing(ERROR_BROKEN_PIPE); },
         Error::BrokenPipe},
        {"write: bad handle", [&](FileOps& ops) { ops.write = failing(ERROR_INVALID_HANDLE); },
         Error::NotOpenForWriting},
        {"write: lock violation", [&](FileOps& ops) { ops.write = failing(ERROR_LOCK_VIOLATION); },
         Error::LockViolation},
        {"write: device error", [&](FileOps& ops) { ops.write = failing(ERROR_CRC); },
         Error::Unexpected},
        {"write: disk full part way",
         [](FileOps& ops) {
             // The first call really writes half and the next one fails, so a 10-byte buffer
             // leaves 5 bytes in the new file when the disk fills up.
             ops.write = [written = false](void* file, const void* data, unsigned long size,
                                           unsigned long* done) mutable {
                 if (written) {
                     SetLastError(ERROR_DISK_FULL);
                     return 0;
                 }
                 written = true;
                 return int(WriteFile(file, data, size / 2, done, nullptr));
             };
         },
         Error::Unexpected},
        {"write: nothing written",
         [](FileOps& ops) {
             // Claims success with a count of zero. A loop that merely added up the counts would
             // never finish, so the save has to treat this as an error.
             ops.write = [](void*, const void*, unsigned long, unsigned long* done) {
                 *done = 0;
                 return 1;
             };
         },
         Error::Unexpected},
        {"flush", [&](FileOps& ops) { ops.flush = failing(ERROR_CRC); }, Error::Unexpected},
        {"flush: disk full", [&](FileOps& ops) { ops.flush = failing(ERROR_HANDLE_DISK_FULL); },
         Error::Unexpected},
        {"close",
         [](FileOps& ops) {
             // The handle is really closed first, as an open one would leak and could block
             // removal of the temporary file. The error is set afterwards because CloseHandle may
             // change it.
             ops.close = [](void* file) {
                 CloseHandle(file);
                 SetLastError(ERROR_CRC);
                 return 0;
             };
         },
         Error::Unexpected},
        {"replace: access denied",
         [&](FileOps& ops) { ops.replace = failing(ERROR_ACCESS_DENIED); }, Error::AccessDenied},
        {"replace: held by another program",
         [&](FileOps& ops) { ops.replace = failing(ERROR_SHARING_VIOLATION); },
         Error::AccessDenied},
        {"replace: another drive",
         [&](FileOps& ops) { ops.replace = failing(ERROR_NOT_SAME_DEVICE); }, Error::Unexpected},
        {"replace: the old file may not be taken away",
         [&](FileOps& ops) { ops.replace = failing(ERROR_UNABLE_TO_REMOVE_REPLACED); },
         Error::AccessDenied},
        {"replace: the new file may not be moved in",
         [&](FileOps& ops) { ops.replace = failing(ERROR_UNABLE_TO_MOVE_REPLACEMENT); },
         Error::Unexpected},
    };
    expect_each_broken_step_keeps_the_old_file(cases);
}

// Short writes are carried on, not taken for failures.
TEST(SaveFile, CarriesOnAfterShortWrites) {
    ScratchDir dir;
    FileOps ops = system_file_ops();
    // Caps each write at seven bytes and reports the true count, so 20 bytes would go out as 7, 7
    // and 6.
    ops.write = [](void* file, const void* data, unsigned long size, unsigned long* done) {
        return int(WriteFile(file, data, std::min(size, 7ul), done, nullptr));
    };
    Level level = minimal_level();
    // These 44 characters alone need seven calls, so the save has to advance through its buffer
    // many times.
    level.start_dialogue = {{"a longer text, written seven bytes at a time", std::nullopt}};
    ASSERT_TRUE(write_level(dir / "level.json", level, ops).has_value());
    EXPECT_EQ(read_bytes(dir / "level.json"), level_document(level));
}

}  // namespace
