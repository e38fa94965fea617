/*
 * Saves and loads forms through SaveFormFile and LoadFormFile, which join the JSON format to files
 * on disk. A saved form must come back with equal properties. The failing cases check that the
 * message starts with the file's path, and several also check that the file's old bytes or the
 * folder's listing are unchanged.
 */
#include "forms/form_file.h"

#include <gtest/gtest.h>

#include "forms/form_test_support.h"
#include "forms/temporary_folder.h"

namespace vornel::forms {
namespace {

using testing_support::kGaugeClasses;
using testing_support::ReadBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteBytes;

class FormFileTest : public ::testing::Test {
protected:
    TemporaryFolder m_folder;
    const std::filesystem::path m_path = m_folder.Get() / "form.json";
    HeadlessObjectMaker m_objects;
};

TEST_F(FormFileTest, LoadsWhatItSaved) {
    Form form;
    form.controls.push_back({u"G", u"Gauge", {{u"Caption", Variant(u"x")}}});
    ASSERT_EQ(SaveFormFile(m_path, form, kGaugeClasses), std::nullopt);
    const FormParseResult loaded = LoadFormFile(m_path, kGaugeClasses, m_objects);
    // The ASSERTs here guard the accesses below: the form must exist before it is dereferenced,
    // and hold a control before one is indexed.
    ASSERT_TRUE(loaded.form) << loaded.error;
    ASSERT_EQ(loaded.form->controls.size(), 1U);
    EXPECT_EQ(loaded.form->controls[0].properties, form.controls[0].properties);
}

TEST_F(FormFileTest, NamesTheFileInEveryMessageAndTouchesNoFile) {
    // The text also lacks "controls", yet the expected message speaks of the version: the version
    // is judged before the remaining fields.
    const std::string bad = R"({"format": "vornel-form", "version": 2})";
    WriteBytes(m_path, bad);
    const FormParseResult loaded = LoadFormFile(m_path, kGaugeClasses, m_objects);
    EXPECT_FALSE(loaded.form);
    EXPECT_EQ(loaded.error, m_path.string() +
                                ": was written by a newer version of the form format (version 2); "
                                "this program reads version 1");
    EXPECT_EQ(ReadBytes(m_path), bad);

    const FormParseResult missing =
        LoadFormFile(m_folder.Get() / "none.json", kGaugeClasses, m_objects);
    EXPECT_EQ(missing.error,
              (m_folder.Get() / "none.json").string() + ": cannot open: No such file or directory");
    // Neither failed load may create anything, none.json included.
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

TEST_F(FormFileTest, RefusesAFileOfOneHundredMegabytesWithoutReadingIt) {
    // A sparse file: its size is what counts, and nothing of it is read.
    WriteBytes(m_path, "{");
    // The size is set to exactly the limit, the smallest size that is refused, since only smaller
    // files are read.
    std::filesystem::resize_file(m_path, kMaxFormFileBytes);
    const FormParseResult loaded = LoadFormFile(m_path, kGaugeClasses, m_objects);
    EXPECT_FALSE(loaded.form);
    EXPECT_EQ(loaded.error, m_path.string() +
                                ": is too large: only files smaller than 100000000 bytes are "
                                "read, and this one has 100000000");
}

TEST_F(FormFileTest, AFormThatCannotBeWrittenLeavesTheOldFile) {
    WriteBytes(m_path, "old");
    Form form;
    // Count is a 16-bit integer key in kGaugeClasses, so a String there makes the conversion to
    // JSON fail. The message counts controls from 1.
    form.controls.push_back({u"G", u"Gauge", {{u"Count", Variant(u"not a number")}}});
    EXPECT_EQ(SaveFormFile(m_path, form, kGaugeClasses),
              m_path.string() +
                  ": cannot write control 1 (\"G\"): \"Count\": holds a String "
                  "where a 16-bit integer (-32768 to 32767) is stored");
    // The old bytes and the single entry show that a failed conversion neither replaces the target
    // nor leaves a temporary file.
    EXPECT_EQ(ReadBytes(m_path), "old");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"form.json"});
}

}  // namespace
}  // namespace vornel::forms
