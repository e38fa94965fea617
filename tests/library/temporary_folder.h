// A folder of the test's own under the temporary folder, removed with everything in it at the
// end of the test: home and data folders, so that no test touches the user's own files.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

namespace vornel::testing_support {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "vornel-test-XXXXXX").string();
        EXPECT_NE(::mkdtemp(folder.data()), nullptr);
        m_path = folder;
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace vornel::testing_support
