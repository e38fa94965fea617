/*
 * Checks the component registry, a JSON file of libraries and their classes, at two levels.
 * AddLibrary and RemoveLibrary are first run from text to text, with no file involved. A fixture
 * with a home folder of its own then exercises the file through RegisterServer, UnregisterServer
 * and UpdateFile: its place, permissions, links, failing system calls, locking and killed writers.
 * The environment and the table behind GetFileSystemCalls belong to the whole process, so SetUp
 * sets the variables anew for each test, and a test that replaces a system call puts the table
 * back before it checks results.
 */
#include "library/component_registry.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "library/entry_points.h"
#include "library/file_replacement.h"
#include "library/identifiers.h"
#include "library/killed_writes.h"
#include "temporary_folder.h"

namespace vornel::library {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The record is built on first use and shared by reference; a test that needs a variation changes
// a copy, as Numbered does.
const registry::LibraryRecord& Library() {
    // The order of the identifiers matters: the earlier interface stands before the current one,
    // and the JSON arrays are expected in that order.
    static const registry::LibraryRecord library{
        .libraryId = kLibraryId,
        .name = "Vornel",
        .description = "Vornel",
        .majorVersion = 2,
        .minorVersion = 1,
        .locale = 0,
        .helpDirectory = "",
        .file = "/opt/vornel/libvornel.so",
        .classes = {{kOstrelClassId,
                     "Ostrel",
                     "control",
                     true,
                     {kOstrelEarlierInterfaceId, kOstrelInterfaceId},
                     {kOstrelEarlierEventsId, kOstrelEventsId},
                     0x20191,
                     30000},
                    {kTextClassId,
                     "Text",
                     "propertyPage",
                     false,
                     {kTextInterfaceId},
                     {},
                     0,
                     std::nullopt}},
    };
    return library;
}

// Another library's records, with fields this library does not know.
constexpr std::string_view kOtherRegistry = R"({
  "format": "vornel-component-registry",
  "version": 1,
  "libraries": {
    "{11111111-2222-3333-4444-555555555555}": {"name": "Other", "classes": ["{66666666-7777-8888-9999-AAAAAAAAAAAA}"]}
  },
  "classes": {
    "{66666666-7777-8888-9999-AAAAAAAAAAAA}": {"name": "Gauge", "extra": [1, 2.5, null]}
  },
  "note": "kept"
})";

TEST(ComponentRegistryTest, RecordsTheLibraryAndBothClasses) {
    // No text at all means that there is no registry yet, and a new one is begun. An empty text is
    // something else: it is refused as not JSON.
    const registry::Outcome added = registry::AddLibrary(std::nullopt, Library());
    ASSERT_TRUE(added.Ok()) << added.error;
    const Json root = Json::parse(added.text);
    EXPECT_EQ(root["format"], "vornel-component-registry");
    EXPECT_EQ(root["version"], 1);
    const Json& library = root["libraries"][ToString(kLibraryId)];
    EXPECT_EQ(library["name"], "Vornel");
    EXPECT_EQ(library["description"], "Vornel");
    // The two version numbers are joined into one string: 2 and 1 give "2.1".
    EXPECT_EQ(library["version"], "2.1");
    EXPECT_EQ(library["locale"], 0);
    EXPECT_EQ(library["helpDirectory"], "");
    EXPECT_FALSE(library["file"].get<std::string>().empty());  // the file that holds the code
    EXPECT_EQ(library["classes"], Json::array({ToString(kOstrelClassId), ToString(kTextClassId)}));
    const Json& ostrel = root["classes"][ToString(kOstrelClassId)];
    EXPECT_EQ(ostrel["kind"], "control");
    EXPECT_EQ(ostrel["events"], true);
    EXPECT_EQ(ostrel["dispatchInterfaces"],
              Json::array({ToString(kOstrelEarlierInterfaceId), ToString(kOstrelInterfaceId)}));
    EXPECT_EQ(ostrel["eventInterfaces"],
              Json::array({ToString(kOstrelEarlierEventsId), ToString(kOstrelEventsId)}));
    EXPECT_EQ(ostrel["miscStatus"], 0x20191);
    EXPECT_EQ(ostrel["toolboxBitmap"], 30000);
    const Json& text = root["classes"][ToString(kTextClassId)];
    EXPECT_EQ(text["kind"], "propertyPage");
    EXPECT_EQ(text["events"], false);
    EXPECT_EQ(text["dispatchInterfaces"], Json::array({ToString(kTextInterfaceId)}));
    // An empty list is written as an empty array.
    EXPECT_EQ(text["eventInterfaces"], Json::array());
    EXPECT_EQ(text["miscStatus"], 0);
    // A class without a bitmap gets null here, where the control has 30000.
    EXPECT_TRUE(text["toolboxBitmap"].is_null());
}

TEST(ComponentRegistryTest, KeepsOtherLibrariesThroughRegisterAndUnregister) {
    const registry::Outcome added = registry::AddLibrary(kOtherRegistry, Library());
    ASSERT_TRUE(added.Ok()) << added.error;
    const registry::Outcome again = registry::AddLibrary(added.text, Library());
    ASSERT_TRUE(again.Ok());
    // The comparison is of the text itself, so a second registration may not even change the
    // layout or the order of the records.
    EXPECT_EQ(again.text, added.text);  // registering twice changes nothing more

    const registry::Outcome removed = registry::RemoveLibrary(again.text, Library());
    ASSERT_TRUE(removed.Ok());
    // Parsed values are compared, so white space may differ from the original. Fields unknown to
    // this library, such as "extra" and "note", must come through both updates.
    EXPECT_EQ(Json::parse(removed.text), Json::parse(kOtherRegistry));

    const registry::Outcome nothing = registry::RemoveLibrary(removed.text, Library());
    EXPECT_TRUE(nothing.Ok());
    // Having nothing to remove counts as success, marked as unchanged. The same holds when there
    // is no registry at all.
    EXPECT_TRUE(nothing.unchanged);
    EXPECT_TRUE(registry::RemoveLibrary(std::nullopt, Library()).unchanged);
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string_view text;
    std::string_view reason;  // part of the message
};

// The rows go from text that does not parse, through JSON of another kind or version, to a
// registry with a wrong structure. 1e999 follows the grammar of JSON but lies beyond the range of
// a double, so it counts as not JSON. A key written twice is refused because a parsed object would
// keep only one of the two records.
constexpr RefusedCase kRefused[] = {
    {"Empty", "", "not JSON"},
    {"NotJson", "registry", "not JSON"},
    {"Truncated", R"({"format": "vornel-component-registry", "version": 1, "classes": {)",
     "not JSON"},
    {"NumberBeyondADouble", R"({"format": "vornel-component-registry", "version": 1e999})",
     "not JSON"},
    {"NotAnObject", "[1, 2]", "not a component registry"},
    {"AnotherProgramsFile", R"({"name": "editor settings"})", "not a component registry"},
    {"WrongFormat", R"({"format": "other", "version": 1})", "not a component registry"},
    {"NoVersion", R"({"format": "vornel-component-registry"})", "no format version"},
    {"NewerVersion", R"({"format": "vornel-component-registry", "version": 2})",
     "format version 2"},
    {"SectionNotAnObject",
     R"({"format": "vornel-component-registry", "version": 1, "classes": []})",
     "\"classes\" is not an object"},
    {"RecordNotAnObject",
     R"({"format": "vornel-component-registry", "version": 1, "libraries": {"{X}": 3}})",
     "the record \"{X}\" in \"libraries\" is not an object"},
    {"KeyTwice",
     R"({"format": "vornel-component-registry", "version": 1, "classes": {"a": {}, "a": {}}})",
     "the key \"a\" is written twice"},
};

class RefusedRegistryTest : public testing::TestWithParam<RefusedCase> {};

// Both directions must refuse the same texts, since a removal rewrites the file just as an
// addition does.
TEST_P(RefusedRegistryTest, IsNeitherAddedToNorRemovedFrom) {
    const RefusedCase& c = GetParam();
    const registry::Outcome added = registry::AddLibrary(c.text, Library());
    EXPECT_FALSE(added.Ok());
    // The message is searched for the reason, not compared whole, so its other words may change.
    EXPECT_NE(added.error.find(c.reason), std::string::npos) << added.error;
    EXPECT_FALSE(registry::RemoveLibrary(c.text, Library()).Ok());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedRegistryTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The root object is a level of its own: 100 arrays inside it make 101 levels, which is refused,
// and 98 make 99, which is accepted.
TEST(ComponentRegistryTest, RefusesNestingDeeperThanAHundred) {
    const std::string record = R"({"format": "vornel-component-registry", "version": 1, "x": )";
    const std::string deep = record + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(registry::AddLibrary(deep, Library()).Ok());
    const std::string shallow = record + std::string(98, '[') + std::string(98, ']') + "}";
    EXPECT_TRUE(registry::AddLibrary(shallow, Library()).Ok());
}

// A home folder of the test's own, for the registry file.
class RegistryFileTest : public testing::Test {
protected:
    // RegisterServer finds the registry through these variables. A value of XDG_DATA_HOME
    // inherited from the machine would lead the tests to the user's real registry. As this runs
    // before each test, a test may change either variable without restoring it.
    void SetUp() override {
        ::setenv("HOME", m_home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }

    // The stream is a temporary, so the file is flushed and closed by the end of that statement,
    // before the code under test opens it.
    void Write(std::string_view text) {
        fs::create_directories(m_file.parent_path());
        std::ofstream(m_file, std::ios::binary) << text;
    }
    // A missing file reads as an empty text. A link is followed to the file it leads to.
    [[nodiscard]] std::string Read() const {
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are initialised in the order of declaration, and each of these three builds on the
    // one before it, so the order must stay.
    testing_support::TemporaryFolder m_folder;
    const fs::path m_home = m_folder.Path();
    const fs::path m_file = m_home / ".local" / "share" / "vornel" / "registry.json";
};

TEST_F(RegistryFileTest, FindsTheFileInTheUsersDataFolder) {
    std::string error;
    EXPECT_EQ(registry::UserRegistryPath(error), m_file);
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    // An absolute XDG_DATA_HOME takes the place of .local/share under the home folder;
    // "vornel/registry.json" is added to either.
    EXPECT_EQ(registry::UserRegistryPath(error), fs::path("/data/home/vornel/registry.json"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(registry::UserRegistryPath(error), m_file);
    ::unsetenv("HOME");
    // XDG_DATA_HOME still holds the relative path here, so neither variable yields a folder and
    // the error must say which one is missing.
    EXPECT_EQ(registry::UserRegistryPath(error), std::nullopt);
    EXPECT_NE(error.find("HOME"), std::string::npos);
}

TEST_F(RegistryFileTest, RegisterAgainThenUnregisterKeepsOtherRecords) {
    Write(kOtherRegistry);
    ASSERT_EQ(RegisterServer().result, kOk);
    const std::string registered = Read();
    const Json root = Json::parse(registered);
    EXPECT_TRUE(root["classes"].contains(ToString(kOstrelClassId)));
    // The path of the library's file stands in the class record as well, and the two must agree.
    EXPECT_EQ(root["classes"][ToString(kOstrelClassId)]["file"],
              root["libraries"][ToString(kLibraryId)]["file"]);
    EXPECT_FALSE(root["libraries"][ToString(kLibraryId)]["file"].get<std::string>().empty());

    ASSERT_EQ(RegisterServer().result, kOk);
    EXPECT_EQ(Read(), registered);

    ASSERT_EQ(UnregisterServer().result, kOk);
    // Removing this library must bring back the other library's records and the unknown fields.
    EXPECT_EQ(Json::parse(Read()), Json::parse(kOtherRegistry));
    EXPECT_EQ(UnregisterServer().result, kOk);  // nothing left to remove
}

TEST_F(RegistryFileTest, CreatesTheFileAndItsFolder) {
    ASSERT_EQ(RegisterServer().result, kOk);
    EXPECT_TRUE(fs::is_regular_file(m_file));
    ASSERT_EQ(UnregisterServer().result, kOk);
    const Json root = Json::parse(Read());
    // The file stays after the last library has gone, with both sections empty.
    EXPECT_TRUE(root["libraries"].empty());
    EXPECT_TRUE(root["classes"].empty());
}

TEST_F(RegistryFileTest, UnregisterWithoutAFileWritesNone) {
    EXPECT_EQ(UnregisterServer().result, kOk);
    EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(RegistryFileTest, RefusedFileIsLeftAsItWasAndNamed) {
    // Cut off in the middle of a key, as a half-written file would be.
    constexpr std::string_view kCorrupt = R"({"format": "vornel-component-registry", "vers)";
    Write(kCorrupt);
    const RegistrationResult registered = RegisterServer();
    EXPECT_EQ(registered.result, kSelfRegisterClass);
    // The message begins with the path of the file, so the user can tell which one to look at.
    EXPECT_NE(registered.message.find(m_file.string() + ": not JSON"), std::string::npos)
        << registered.message;
    // A file that cannot be understood must not be overwritten: it may hold other libraries'
    // records.
    EXPECT_EQ(Read(), kCorrupt);
    EXPECT_EQ(UnregisterServer().result, kSelfRegisterClass);
    EXPECT_EQ(Read(), kCorrupt);
    // Nothing is left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_file.parent_path()), {}), 1);
}

TEST_F(RegistryFileTest, RewrittenFileKeepsItsPermissions) {
    Write(kOtherRegistry);
    ::chmod(m_file.c_str(), 0640);
    ASSERT_EQ(RegisterServer().result, kOk);
    struct stat info {};
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type. 0640 differs from the usual
    // 0644 of a new file and from the 0600 of a temporary one, so a replacement that did not copy
    // the mode would show.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RegistryFileTest, FolderThatCannotBeMadeFails) {
    // The data folder's place is taken by a file.
    std::ofstream(m_home / "data") << "not a folder";
    ::setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
    // The registry's folder would have to be made under "data", which is a plain file.
    const RegistrationResult registered = RegisterServer();
    EXPECT_EQ(registered.result, kSelfRegisterClass);
    EXPECT_NE(registered.message.find("cannot be created"), std::string::npos)
        << registered.message;
}

// Directory iteration has no fixed order, so the names are sorted to be comparable. Hidden files
// are listed too, which makes leftovers of an update visible.
[[nodiscard]] std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RegistryFileTest, UpdatesTheRegistryALinkLeadsTo) {
    // The user keeps the registry elsewhere and links it into the data folder.
    const fs::path real = m_home / "elsewhere" / "registry.json";
    // The first round starts with a link that leads nowhere, the second with a link to a registry
    // that has other records.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "to a registry" : "to no registry yet");
        fs::remove_all(m_home / "elsewhere");
        fs::create_directories(real.parent_path());
        fs::create_directories(m_file.parent_path());
        // This removes the link and not its target. It must go first, because a link cannot be
        // created where a name exists.
        fs::remove(m_file);
        fs::create_symlink(real, m_file);
        if (exists) {
            std::ofstream(real, std::ios::binary) << kOtherRegistry;
        }
        ASSERT_EQ(RegisterServer().result, kOk);
        // Replacing the file at the link's own path would turn the link into a regular file and
        // leave the user's real registry out of date.
        EXPECT_TRUE(fs::is_symlink(m_file));
        EXPECT_TRUE(Json::parse(Read())["classes"].contains(ToString(kOstrelClassId)));
        ASSERT_EQ(UnregisterServer().result, kOk);
        EXPECT_TRUE(fs::is_symlink(m_file));
        EXPECT_FALSE(Json::parse(Read())["classes"].contains(ToString(kOstrelClassId)));
        // The folder of the real file is checked, as an update must not leave a working file there
        // either.
        EXPECT_EQ(Names(real.parent_path()), std::vector<std::string>{"registry.json"});
    }
}

// The registry as it is on disk whenever its folder is flushed.
std::vector<std::string> g_atFolderFlush;
// The function put in place of fsync captures nothing, so it gets the path and hands back what it
// saw through globals.
fs::path g_watched;

TEST_F(RegistryFileTest, FlushesItsFolderOnceTheNewFileIsInPlace) {
    Write(kOtherRegistry);
    const FileSystemCalls saved = GetFileSystemCalls();
    g_watched = m_file;
    g_atFolderFlush.clear();
    // Each flush is still passed on to the system; the replacement only looks first.
    GetFileSystemCalls().fsync = [](int fd) {
        struct stat flushed {};
        struct stat folder {};
        // The call receives just a descriptor, so the registry's folder is recognised by being a
        // directory with the same inode number.
        if (::fstat(fd, &flushed) == 0 && S_ISDIR(flushed.st_mode) &&
            ::stat(g_watched.parent_path().c_str(), &folder) == 0 &&
            flushed.st_ino == folder.st_ino) {
            std::ifstream in(g_watched, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            g_atFolderFlush.push_back(text.str());
        }
        return ::fsync(fd);
    };
    const RegistrationResult registered = RegisterServer();
    // Restored before the assertion: a failing ASSERT leaves the test at once, and later tests
    // would run with the replaced call.
    GetFileSystemCalls() = saved;
    ASSERT_EQ(registered.result, kOk) << registered.message;
    // One entry means one flush of the folder, and its text equals the final file, so the new file
    // was in place by then. Flushed earlier, the folder might lose the replacement in a crash.
    EXPECT_EQ(g_atFolderFlush, std::vector<std::string>{Read()});
}

TEST_F(RegistryFileTest, AFailedWriteNamesItsReason) {
    // Each row changes one system call and names the reason expected between the brackets of the
    // message.
    const struct {
        const char* name;
        void (*inject)(FileSystemCalls& calls);
        const char* reason;
    } cases[] = {
        {"NothingWritten",
         [](FileSystemCalls& calls) {
             // A write that returns 0 makes no progress and sets no errno, so the message cannot
             // take its reason from there.
             calls.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
         },
         "nothing was written and the system gave no reason"},
        {"CloseFails",
         [](FileSystemCalls& calls) {
             // The descriptor is really closed, so none leaks. errno is set afterwards, because
             // the real close could change it.
             calls.close = [](int fd) {
                 ::close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         "Input/output error"},
    };
    Write(kOtherRegistry);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FileSystemCalls saved = GetFileSystemCalls();
        row.inject(GetFileSystemCalls());
        const RegistrationResult registered = RegisterServer();
        GetFileSystemCalls() = saved;
        EXPECT_EQ(registered.result, kSelfRegisterClass);
        EXPECT_EQ(registered.message, m_file.string() + ": cannot be written (" + row.reason + ")");
        // A failed update leaves the old registry byte for byte, and no working file beside it.
        EXPECT_EQ(Read(), kOtherRegistry);
        EXPECT_EQ(Names(m_file.parent_path()), std::vector<std::string>{"registry.json"});
    }
}

// A library of its own for update `n`, without classes.
registry::LibraryRecord Numbered(std::uint32_t n) {
    // Records are keyed by identifier, so a different first field gives each number an entry of
    // its own.
    registry::LibraryRecord record = Library();
    record.libraryId.data1 = n;
    // The class identifiers would be the same in each copy, and the updates would then share class
    // records.
    record.classes.clear();
    return record;
}

TEST_F(RegistryFileTest, UpdatesBySeveralProcessesAtOnceAreAllKept) {
    Write(kOtherRegistry);
    constexpr int kProcesses = 4;
    constexpr int kEach = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(120);  // a process that hangs ends the test
            // The numbers do not overlap: process 0 takes 0 to 24, process 3 takes 75 to 99.
            for (int i = 0; i < kEach; ++i) {
                const registry::LibraryRecord record =
                    Numbered(static_cast<std::uint32_t>(p * kEach + i));
                // What is tested is that no update is lost, not how long one waits: on a loaded
                // machine (a sanitizer build on two cores) the other three may hold the lock
                // longer than an interactive caller's default wait.
                if (registry::UpdateFile(m_file, &registry::AddLibrary, record,
                                         std::chrono::seconds(100))) {
                    // UpdateFile returns a message when it fails and nothing when it succeeds, so
                    // a value here means failure.
                    std::_Exit(1);
                }
            }
            // Leaves without running destructors or the rest of the test program. A normal return
            // would let the child delete the folder that the parent and the other children still
            // use.
            std::_Exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Both an update that failed (exit code 1) and a child ended by the alarm signal are
        // caught here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const Json root = Json::parse(Read());
    // 4 * 25 libraries plus the one that was there make 101. Two processes that read the same old
    // text and both wrote would leave fewer.
    EXPECT_EQ(root["libraries"].size(), kProcesses * kEach + 1U);
    EXPECT_EQ(root["note"], "kept");
}

TEST_F(RegistryFileTest, AnUpdateWaitsForAnotherOneToEndButNotForever) {
    Write(kOtherRegistry);
    // Another program's update holds the lock on the registry.
    const int other = ::open(m_file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file, not to the process, so it also holds off UpdateFile in
    // this process, which opens the file for itself.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // The wait of 150 ms appears in the message as 0.15 s.
    EXPECT_EQ(registry::UpdateFile(m_file, &registry::AddLibrary, Library(),
                                   std::chrono::milliseconds(150)),
              m_file.string() +
                  ": is being updated by another program: gave up waiting for it after 0.15 s; "
                  "the file is left as it is");
    EXPECT_EQ(Read(), kOtherRegistry);

    // That program ends its update a moment later (a child process shares the lock and holds it
    // until it exits): this one waits for it, then goes on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::usleep(200'000);
        // The lock ends with this exit, since the parent closes its own copy of the descriptor.
        std::_Exit(0);
    }
    ::close(other);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(registry::UpdateFile(m_file, &registry::AddLibrary, Library()), std::nullopt);
    // The child sleeps for 200 ms, but part of that may have passed before the clock was read, so
    // only 100 ms are demanded.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(Json::parse(Read())["classes"].contains(ToString(kOstrelClassId)));
}

TEST_F(RegistryFileTest, UpdatesKilledAtAnyMomentLeaveAWholeRegistryAndNothingElse) {
    Write(kOtherRegistry);
    // Gathers the verdict of all checks, so one damaged registry is enough to fail the test at the
    // end.
    bool whole = true;
    testing_support::KillWhileWriting(
        200,
        [&](int n) {
            // Additions and removals take turns, so that updates have something to change. The
            // result is negated because UpdateFile returns a value on failure.
            return !registry::UpdateFile(
                m_file, n % 2 == 0 ? &registry::AddLibrary : &registry::RemoveLibrary, Library());
        },
        [&] {
            // Parsing without exceptions marks broken text as discarded, which is tested before
            // the note is read. The note comes from the other library's registry and must outlive
            // each update.
            const Json root = Json::parse(Read(), nullptr, false);
            whole = whole && !root.is_discarded() && root["note"] == "kept";
        });
    EXPECT_TRUE(whole);
    // Whatever the kills left beside it, the next update leaves nothing but the registry.
    EXPECT_EQ(registry::UpdateFile(m_file, &registry::AddLibrary, Library()), std::nullopt);
    // A killed writer cannot clean up after itself, so its leftovers may stay until an update runs
    // to its end.
    EXPECT_EQ(Names(m_file.parent_path()), std::vector<std::string>{"registry.json"});
}

}  // namespace
}  // namespace vornel::library
