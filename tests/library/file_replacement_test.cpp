/*
 * Tests FollowLinks and WriteWholeFile on real files, in a temporary folder that each test gets
 * anew. System call errors are produced by replacing entries in the table that GetFileSystemCalls
 * returns by reference, and FaultyCalls puts that shared table back when its scope ends. After a
 * write the tests look at the text of the target and at the names in its folder, so a temporary
 * file left behind shows up as an extra name.
 */
#include "library/file_replacement.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "library/killed_writes.h"
#include "temporary_folder.h"

namespace vornel::library {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted, because a directory iterator gives its entries in no set order and the tests compare
// with literal lists.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FileReplacementTest : public testing::Test {
protected:
    testing_support::TemporaryFolder m_folder;
    // Must stay below m_folder: members are initialised in the order of their declaration, and
    // this one uses the folder's path. No file exists here until a test writes it.
    const fs::path m_target = m_folder.Path() / "file.json";
};

TEST_F(FileReplacementTest, FollowsLinksToWhereTheyEnd) {
    const fs::path& folder = m_folder.Path();
    fs::create_directory(folder / "sub");
    // The links are made although file.json never exists in this test, so following them must not
    // depend on the end being there.
    fs::create_symlink("file.json", folder / "relative");
    fs::create_symlink("../file.json", folder / "sub" / "up");
    fs::create_symlink(folder / "sub" / "up", folder / "chain");
    fs::create_symlink("loop", folder / "loop");
    const struct {
        const char* name;
        fs::path path;
        fs::path end;
    } cases[] = {
        {"NoLink", m_target, m_target},
        {"Relative", folder / "relative", folder / "file.json"},
        {"RelativeToItsFolder", folder / "sub" / "up", folder / "sub" / ".." / "file.json"},
        {"Chain", folder / "chain", folder / "sub" / ".." / "file.json"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const LinkEnd end = FollowLinks(row.path);
        EXPECT_FALSE(end.failure);
        // Paths are compared as spelt, not by the file they lead to. The link "up" holds
        // "../file.json", which is joined to the folder of the link, and so the expected end keeps
        // its "sub/.." part.
        EXPECT_EQ(end.path, row.end);
    }
    const LinkEnd loop = FollowLinks(folder / "loop");
    ASSERT_TRUE(loop.failure);
    EXPECT_EQ(loop.failure->step, "cannot follow the link");
    EXPECT_EQ(loop.failure->reason, "Too many levels of symbolic links");
}

TEST_F(FileReplacementTest, RemovesWhatKilledWritersLeftAndNothingElse) {
    const fs::path& folder = m_folder.Path();
    for (const char* name : {"file.json.tmp-123-4", "file.json.tmp.5.6", "file.json.tmp-7-8",
                             "file.json.tmp-notes", "file.json.tmp-1-2-3", "other.json.tmp-1-2"}) {
        std::ofstream(folder / name) << "left";
    }
    // A writer that is still at work holds a lock on its file.
    const int held = ::open((folder / "file.json.tmp-7-8").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock lock belongs to one opening of the file, so it also holds off a second opening
    // within this process. That lets the test play the other writer without starting one.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_FALSE(WriteWholeFile(m_target, "new", Placement::kReplace).failure);
    EXPECT_EQ(Read(m_target), "new");
    // Gone are tmp-123-4 and tmp.5.6, the two forms with exactly two numbers. A third number, a
    // word in place of the numbers or another file's name keeps a file, and tmp-7-8 stays for its
    // lock alone.
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{"file.json", "file.json.tmp-1-2-3", "file.json.tmp-7-8",
                                        "file.json.tmp-notes", "other.json.tmp-1-2"}));
    ::close(held);
}

TEST_F(FileReplacementTest, CreatesOnlyWhereNothingIsYet) {
    const WriteOutcome created = WriteWholeFile(m_target, "first", Placement::kCreate);
    EXPECT_FALSE(created.failure);
    EXPECT_FALSE(created.taken);
    const WriteOutcome again = WriteWholeFile(m_target, "second", Placement::kCreate);
    EXPECT_FALSE(again.failure);
    // An existing target is reported through taken and not as a failure, so callers have to look
    // at both.
    EXPECT_TRUE(again.taken);
    EXPECT_EQ(Read(m_target), "first");
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"file.json"});
}

// Puts the system calls back after a test that makes them fail.
class FaultyCalls {
public:
    // Copies the whole table, so it must be constructed before any entry is changed.
    FaultyCalls() : m_saved(GetFileSystemCalls()) {}
    ~FaultyCalls() { GetFileSystemCalls() = m_saved; }
    FaultyCalls(const FaultyCalls&) = delete;
    FaultyCalls& operator=(const FaultyCalls&) = delete;

private:
    FileSystemCalls m_saved;
};

TEST_F(FileReplacementTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const struct {
        const char* name;
        void (*inject)(FileSystemCalls& calls);
        FileFailure failure;
    } cases[] = {
        {"NothingWritten",
         [](FileSystemCalls& calls) {
             // A write that returns 0 sets no errno, so the expected reason is a text of its own
             // and not one of the system's.
             calls.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
         },
         {"cannot write", "nothing was written and the system gave no reason"}},
        {"NoSpace",
         [](FileSystemCalls& calls) {
             calls.write = [](int, const void*, std::size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         {"cannot write", "No space left on device"}},
        {"FlushFails",
         [](FileSystemCalls& calls) {
             calls.fsync = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         {"cannot write", "Input/output error"}},
        {"CloseFails",
         [](FileSystemCalls& calls) {
             calls.close = [](int fd) {
                 ::close(fd);
                 // Set after the real close, which releases the descriptor but could change errno
                 // itself.
                 errno = EDQUOT;
                 return -1;
             };
         },
         {"cannot write", "Disk quota exceeded"}},
    };
    std::ofstream(m_target) << "old";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so that one row's fault is gone before the next. Otherwise the
        // failing write of "NoSpace" would still be in place for "FlushFails" and hide the fsync
        // error.
        const FaultyCalls restore;
        row.inject(GetFileSystemCalls());
        const WriteOutcome written = WriteWholeFile(m_target, "new", Placement::kReplace);
        ASSERT_TRUE(written.failure);
        EXPECT_EQ(written.failure->step, row.failure.step);
        EXPECT_EQ(written.failure->reason, row.failure.reason);
        EXPECT_EQ(Read(m_target), "old");
        EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"file.json"});
    }
}

// As on a file system without unnamed files: the new file has its temporary name while it is
// written, so that kills leave such files, and the next write removes them.
TEST_F(FileReplacementTest, WithoutUnnamedFilesKilledWritesLeaveNothingForLong) {
    const FaultyCalls restore;
    // The child processes that KillWhileWriting forks inherit this changed table, so their writes
    // take the named path too.
    GetFileSystemCalls().openUnnamed = [](const char*, int, mode_t) {
        errno = EOPNOTSUPP;
        return -1;
    };
    // The two texts differ in letter and in length, so a cut text, or one written partly over the
    // other, equals neither.
    const std::string first(100'000, 'a');
    const std::string second(60'000, 'b');
    std::ofstream(m_target) << "old";
    bool whole = true;
    int left = 0;  // kills after which a temporary file was there
    testing_support::KillWhileWriting(
        200,
        [&](int n) {
            return !WriteWholeFile(m_target, n % 2 == 0 ? first : second, Placement::kReplace)
                        .failure;
        },
        [&] {
            const std::string now = Read(m_target);
            // Runs in the parent after each kill, so what it stores in whole and left lasts from
            // round to round.
            whole = whole && (now == "old" || now == first || now == second);
            left += Names(m_folder.Path()).size() > 1 ? 1 : 0;
        });
    EXPECT_TRUE(whole);
    // Without this the test could pass although no kill ever fell in the middle of a write.
    EXPECT_GT(left, 0);
    EXPECT_FALSE(WriteWholeFile(m_target, "last", Placement::kReplace).failure);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"file.json"});

    // The target has to go first, as kCreate would otherwise find it taken.
    fs::remove(m_target);
    EXPECT_FALSE(WriteWholeFile(m_target, "first", Placement::kCreate).taken);
    EXPECT_TRUE(WriteWholeFile(m_target, "second", Placement::kCreate).taken);
    EXPECT_EQ(Read(m_target), "first");
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"file.json"});
}

}  // namespace
}  // namespace vornel::library
