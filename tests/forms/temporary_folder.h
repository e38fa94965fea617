// A folder of its own for each test that writes files, removed with everything in it afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vornel::forms::testing_support {

class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable buffer.
        // Afterwards pattern holds the name of the folder that was made.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vornel-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // This overload reports failures through the error code instead of throwing; an exception
        // that left the destructor would end the test program.
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the original still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Get() const { return m_path; }
    // The names of the folder's entries, sorted.
    [[nodiscard]] std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives entries in no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened yields an empty string, just as an empty file does.
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Opening truncates an existing file. The temporary stream is closed at the end of the
    // statement, so the bytes are written out before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vornel::forms::testing_support
