/*
 * Checks saving and reading of whole files against a real file system, with a temporary folder for
 * each test. Saves go through WriteFileAtomically, whose empty result means success and whose text
 * otherwise names the failure; the tests then read the target back and list its folder, so a
 * leftover temporary file fails them as surely as wrong bytes. Crashes and a full disk are played
 * out in child processes, whose effects on the folder the parent examines afterwards. The last
 * tests cover ReadWholeFile, which gives either the bytes or an error.
 */
#include "forms/atomic_file.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "forms/temporary_folder.h"
#include "library/killed_writes.h"

namespace vornel::forms {
namespace {

using testing_support::ReadBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteBytes;

class AtomicFileTest : public ::testing::Test {
protected:
    TemporaryFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const std::filesystem::path m_path = m_folder.Get() / "form.json";
};

TEST_F(AtomicFileTest, WritesANewFileAndLeavesNothingElse) {
    EXPECT_EQ(WriteFileAtomically(m_path, "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(m_path), "new");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicFileTest, ReplacesAFileKeepingItsPermissions) {
    // The old text is longer than the new one, so overwriting in place without cutting the file
    // would leave a tail and fail the comparison.
    WriteBytes(m_path, "old and longer");
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    EXPECT_EQ(WriteFileAtomically(m_path, "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(m_path), "new");
    EXPECT_EQ(std::filesystem::status(m_path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicFileTest, WritesTheFileALinkLeadsToAndKeepsTheLink) {
    const struct {
        const char* name;
        const char* link;      // what form.json leads to
        const char* existing;  // the file it leads to holds this before the save, if anything
    } cases[] = {
        {"ToAFile", "real.json", "old"},
        {"ToNoFileYet", "real.json", nullptr},
        {"IntoAFolder", "sub/real.json", nullptr},
        {"ThroughAnotherLink", "second.json", nullptr},  // second.json leads to real.json
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a folder of its own, which hides m_folder's, so links and files of one row
        // cannot affect the next.
        const TemporaryFolder folder;
        const std::filesystem::path path = folder.Get() / "form.json";
        std::filesystem::create_directory(folder.Get() / "sub");
        std::filesystem::create_symlink("real.json", folder.Get() / "second.json");
        // The link text is relative and so resolves from the folder that holds form.json, not from
        // the working directory.
        std::filesystem::create_symlink(row.link, path);
        const std::filesystem::path real = folder.Get() / row.link;
        if (row.existing != nullptr) {
            WriteBytes(real, row.existing);
        }
        EXPECT_EQ(WriteFileAtomically(path, "new"), std::nullopt);
        // Fails if the save put a regular file in place of the link, which reading the bytes
        // through path alone would not reveal.
        EXPECT_EQ(std::filesystem::read_symlink(path), row.link);
        EXPECT_EQ(ReadBytes(real), "new");
        EXPECT_EQ(ReadBytes(path), "new");
        // The search goes into subfolders because with sub/real.json a temporary file could be
        // left in sub.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Get())) {
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    WriteBytes(m_path, "old");
    // The process dies once the new bytes are on disk and before they replace the old file.
    EXPECT_EXIT(static_cast<void>(WriteFileAtomically(
                    m_path, "new", [](const std::filesystem::path&) { std::_Exit(9); })),
                ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(ReadBytes(m_path), "old");
    // What the crash leaves is the finished temporary file beside it, never a partial target.
    const std::vector<std::string> names = m_folder.List();
    // Must stop the test on a mismatch, since names[1] is read below.
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0], "form.json");
    EXPECT_TRUE(names[1].starts_with("form.json.tmp-")) << names[1];
    EXPECT_EQ(ReadBytes(m_folder.Get() / names[1]), "new");
    // The next save removes it.
    EXPECT_EQ(WriteFileAtomically(m_path, "newer"), std::nullopt);
    EXPECT_EQ(ReadBytes(m_path), "newer");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicFileTest, SavesKilledAtAnyMomentLeaveOneWholeFileAndNothingElse) {
    // The two texts differ in both letter and length, so a cut or mixed file equals neither of
    // them.
    const std::string first(100'000, 'a');
    const std::string second(60'000, 'b');
    WriteBytes(m_path, "old");
    bool whole = true;
    vornel::testing_support::KillWhileWriting(
        200, [&](int n) { return !WriteFileAtomically(m_path, n % 2 == 0 ? first : second); },
        [&] {
            const std::string now = ReadBytes(m_path);
            // "old" stays acceptable because a kill may come before any save has finished. Once
            // false, the flag stays false through later rounds.
            whole = whole && (now == "old" || now == first || now == second);
        });
    EXPECT_TRUE(whole);
    // Whatever the kills left beside it, the next save leaves nothing but the file.
    EXPECT_EQ(WriteFileAtomically(m_path, "last"), std::nullopt);
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

// In a process of its own: a limit on file sizes makes the fifth byte fail as a full disk does.
// Exits 0 when the write failed as expected.
[[noreturn]] void WriteOnAFullDisk(const std::filesystem::path& path) {
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::optional<std::string> error = WriteFileAtomically(path, "newer bytes");
    // A save that succeeds returns no text, which compares unequal to the message and so exits
    // with 1.
    std::_Exit(error == "cannot write: File too large" ? 0 : 1);
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    WriteBytes(m_path, "old");
    EXPECT_EXIT(WriteOnAFullDisk(m_path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(m_path), "old");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicFileTest, SaysWhyItCannotWrite) {
    EXPECT_EQ(WriteFileAtomically(m_folder.Get() / "missing" / "form.json", "new"),
              "cannot create a file in its folder: No such file or directory");
    // The target is now itself a folder, so the new file can be written but not renamed over it;
    // the listing below then shows that folder alone.
    std::filesystem::create_directory(m_path);
    EXPECT_EQ(WriteFileAtomically(m_path, "new"), "cannot replace the file: Is a directory");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicFileTest, ReadsAWholeFileSmallerThanTheLimit) {
    // The length is given because the text holds a zero byte: 10 digits, the zero and an x make
    // 12, one below the limit of 13. Without it the string would end after the digits.
    WriteBytes(m_path, std::string("0123456789\0x", 12));
    const FileBytes read = ReadWholeFile(m_path, 13);
    ASSERT_TRUE(read.bytes) << read.error;
    EXPECT_EQ(*read.bytes, std::string("0123456789\0x", 12));
}

TEST_F(AtomicFileTest, RefusesWhatItShouldNotRead) {
    WriteBytes(m_path, "0123456789");
    std::filesystem::create_directory(m_folder.Get() / "folder");
    // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking way
    // would hang here instead of reporting an error.
    ASSERT_EQ(mkfifo((m_folder.Get() / "pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::filesystem::path path;
        std::uintmax_t limit;
        std::string error;
    } cases[] = {
        {"AtTheLimit", m_path, 10,
         "is too large: only files smaller than 10 bytes are read, and this one has 10"},
        {"Missing", m_folder.Get() / "missing.json", 100, "cannot open: No such file or directory"},
        {"Folder", m_folder.Get() / "folder", 100, "is a folder, not a file"},
        {"Pipe", m_folder.Get() / "pipe", 100, "is not a regular file (a device or a pipe)"},
        {"Device", "/dev/zero", 100, "is not a regular file (a device or a pipe)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadWholeFile(row.path, row.limit);
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.error, row.error);
    }
}

}  // namespace
}  // namespace vornel::forms
