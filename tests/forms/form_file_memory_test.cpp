// The memory a read of a large form file holds: each file is read in a child process, whose peak
// resident size the kernel reports when it ends.
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "forms/form_file.h"
#include "forms/ostrel_form.h"
#include "forms/temporary_folder.h"
#include "headless/headless_objects.h"

namespace vornel::forms {
namespace {

using testing_support::TemporaryFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Writes a file in pieces, so that the test itself never holds it.
class FileWriter {
public:
    explicit FileWriter(const std::filesystem::path& path)
        : m_file(std::fopen(path.c_str(), "wb")) {}
    ~FileWriter() { std::fclose(m_file); }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), m_file); }

private:
    std::FILE* m_file;
};

struct ChildRead {
    bool accepted = false;
    std::uintmax_t peakBytes = 0;
};

// Loads `path` in a child process; whether it read a form, and the child's peak resident size.
ChildRead LoadInChild(const std::filesystem::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const FormParseResult loaded =
            LoadFormFile(path, OstrelFormClasses(), HeadlessObjectMaker());
        ::_exit(loaded.form ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child did not end normally";
        return {};
    }
    return {WEXITSTATUS(status) == 0, static_cast<std::uintmax_t>(usage.ru_maxrss) * 1024};
}

// 64 characters that stand for themselves in a JSON string.
constexpr std::string_view kDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";

// The length of the one huge token of a file below.
constexpr std::size_t kHugeToken = 24'000'000;

void WriteRepeated(FileWriter& file, char byte, std::size_t count) {
    const std::string block(1'000'000, byte);
    for (std::size_t written = 0; written < count; written += block.size()) {
        file.Write(block);
    }
}

constexpr std::string_view kHead = R"({"format":"vornel-form","version":1,"controls":[)";

struct LargeFile {
    const char* name;
    bool accepted;
    std::function<void(FileWriter&)> write;
};

const LargeFile kLargeFiles[] = {
    // The form with the most controls a file under the limit can hold: each takes 29 bytes of
    // the file and 88 of the form, the most a form holds for its file.
    {"ThreeMillionEmptyControls", true,
     [](FileWriter& file) {
         file.Write(kHead);
         std::string block;
         for (int i = 0; i < 1000; ++i) {
             block += R"({"name":"","class":"Ostrel"},)";
         }
         for (int i = 0; i < 3000; ++i) {
             file.Write(block);
         }
         file.Write(R"({"name":"","class":"Ostrel"}]})");
     }},
    // One text of 20 million characters.
    {"OneLongText", true,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name":"A","class":"Ostrel","properties":{"Text":")");
         const std::string block(1'000'000, 'x');
         for (int i = 0; i < 20; ++i) {
             file.Write(block);
         }
         file.Write(R"("}}]})");
     }},
    // A key of 20 million bytes, not the format's, with keys after it.
    {"OneLongKey", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"(],")");
         const std::string block(1'000'000, 'k');
         for (int i = 0; i < 20; ++i) {
             file.Write(block);
         }
         file.Write(R"(":1,"name":1})");
     }},
    // Millions of short keys in one object, every one of which must be told from the others.
    {"TwoMillionKeys", false,
     [](FileWriter& file) {
         file.Write(R"({"format":"vornel-form","version":1,"controls":[])");
         std::string block;
         for (int i = 0; i < (1 << 21); ++i) {
             block += ",\"";
             for (int digit = 0; digit < 4; ++digit) {
                 block += kDigits[(i >> (6 * digit)) & 63];
             }
             block += "\":0";
             if (block.size() > 65536) {
                 file.Write(block);
                 block.clear();
             }
         }
         file.Write(block);
         file.Write("}");
     }},
    // A file that is mostly one token the JSON reader refuses: what it reports of the token is
    // cut, and so is what it holds of it while it finds the fault.
    {"UnterminatedString", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name":")");
         WriteRepeated(file, 'x', kHugeToken);
     }},
    {"ControlCharacterEndsLongString", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name":")");
         WriteRepeated(file, 'x', kHugeToken);
         file.Write("\x01\"}]}");
     }},
    {"LongStringInThePlaceOfAColon", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name" ")");
         WriteRepeated(file, 'x', kHugeToken);
         file.Write("\"}]}");
     }},
    {"LongNumberThatOverflows", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name":"","class":"Ostrel","properties":{"Integers":1)");
         WriteRepeated(file, '0', kHugeToken);
         file.Write("}}]}");
     }},
    {"LongNumberWithABadEnd", false,
     [](FileWriter& file) {
         file.Write(kHead);
         file.Write(R"({"name":"","class":"Ostrel","properties":{"Integers":1.)");
         WriteRepeated(file, '5', kHugeToken);
         file.Write("e}}]}");
     }},
    // Line feeds, which the reader's message shows as "<U+000A>", eight bytes each.
    {"LineFeedsBeforeAFault", false,
     [](FileWriter& file) {
         file.Write(kHead);
         WriteRepeated(file, '\n', kHugeToken);
         file.Write("x]}");
     }},
    {"LiteralsBeforeAFault", false,
     [](FileWriter& file) {
         file.Write(kHead);
         std::string block;
         for (int i = 0; i < 1000; ++i) {
             block += "null,";
         }
         for (std::size_t written = 0; written < kHugeToken; written += block.size()) {
             file.Write(block);
         }
         file.Write("nul");
     }},
};

TEST(FormFileMemoryTest, AReadHoldsAtMostFourTimesTheFile) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' own memory would be measured";
    }
    TemporaryFolder folder;
    for (const LargeFile& shape : kLargeFiles) {
        SCOPED_TRACE(shape.name);
        const std::filesystem::path path = folder.Get() / "large.json";
        {
            FileWriter file(path);
            shape.write(file);
        }
        const std::uintmax_t size = std::filesystem::file_size(path);
        ASSERT_LT(size, kMaxFormFileBytes);
        const ChildRead read = LoadInChild(path);
        EXPECT_EQ(read.accepted, shape.accepted);
        EXPECT_LE(read.peakBytes, 4 * size) << "a file of " << size << " bytes";
        std::printf("%s: %ju bytes, peak %ju (%.2f times)\n", shape.name, size, read.peakBytes,
                    static_cast<double>(read.peakBytes) / static_cast<double>(size));
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace vornel::forms
