// form save in one run and form load in the next: the controls come back in the same state.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "control/property_table.h"
#include "forms/temporary_folder.h"
#include "vornel-host/host.h"

namespace vornel::host {
namespace {

using forms::testing_support::TemporaryFolder;

// Runs `lines` on `host`; returns what they printed.
std::string RunLines(Host& host, std::ostringstream& out, const std::vector<std::string>& lines) {
    // The stream gathers the output of the whole run, so the size before the first line marks
    // where this call's part begins.
    const std::size_t start = out.str().size();
    // Line numbers start again at 1 with each call.
    int number = 1;
    for (const std::string& line : lines) {
        host.RunLine(line, number++);
    }
    return out.str().substr(start);
}

// Everything a host can see of each named instance: its editors, every persisted property and
// what the control derives from them.
std::vector<std::string> LookAt(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (const std::string& name : names) {
        // The commands that follow name no instance, so this line has to come first in each group.
        lines.push_back("use " + name);
        lines.emplace_back("show");
        // The names come from the table of persisted members, so a property added there is
        // compared without a change here.
        for (const MemberRow* row : PersistedMembers()) {
            lines.push_back("get " + TextToUtf8(row->name));
        }
        for (const char* field : {"RawText", "DisplayText", "EditorIndex", "ConvertedValue"}) {
            lines.push_back(std::string("inspect ") + field);
        }
        lines.emplace_back("get FormatedText");
        lines.emplace_back("inspect Rates 8");
    }
    return lines;
}

// Two hosts live in one process. What the test hands from the first to the second is the form file
// and the repeated setting line.
TEST(FormCommandsTest, ANewRunLoadsTheFormASavedOneLeft) {
    TemporaryFolder folder;
    // The path goes into the script as a quoted string, like the other string values.
    std::string file = "\"";
    file += (folder.Get() / "form.json").string();
    file += '"';
    const std::vector<std::string> names{"Amount", "Notes", "Day"};

    std::ostringstream firstOut;
    Host first(firstOut);
    // Doubled backslashes in these lines reach the host as a backslash and an n, so the host reads
    // the escape, not C++.
    RunLines(first, firstOut,
             {
                 "setting \"Money\" \"Values\" \"GBP\" \"0.71\"",
                 "new Amount",
                 "let InputType 3",
                 "let MoneyRef 1",
                 "let MoneyTarget 8",
                 "let Decimals i2:3",
                 "let Signed True",
                 "let Text \"-1234,5\"",
                 "let BackColor 255",
                 "set Font font(\"Serif\", 11, bold, italic)",
                 "let Locked True",
                 "let ToolTipText \"amount\"",
                 "new Notes",
                 "let Multiligne True",
                 "let Text \"first\\nsecond\"",
                 "let PasswordChar \"*\"",
                 "let MaxLength 20",
                 "let AuthorizedChars \"abc\\n\"",
                 "let RightToLeft True",
                 "let Enabled False",
                 "let WhatsThisHelpID 70000",
                 "let ForeColor 0",
                 "new Day",
                 "let InputType 2",
                 "let OutputFormat \"dd.mm.yyyy\"",
                 "let Integers i2:4",
                 "let Text \"251203\"",
             });
    // A save that works prints nothing. The test stops here otherwise, since there would be no
    // form to load.
    ASSERT_EQ(RunLines(first, firstOut, {"form save " + file}), "");
    // The first run's state is kept as printed text, which can be compared with another host's
    // output line by line.
    const std::string before = RunLines(first, firstOut, LookAt(names));

    // A new run, whose rates come from the same settings store.
    std::ostringstream secondOut;
    Host second(secondOut);
    // The load reports one font change for each of the three controls, though only Amount was
    // given a font by the script. The setting comes before the load so that the GBP rate is there
    // when the controls come back.
    EXPECT_EQ(RunLines(second, secondOut,
                       {"setting \"Money\" \"Values\" \"GBP\" \"0.71\"", "form load " + file}),
              "changed Font\nchanged Font\nchanged Font\n");
    // The same questions in the same order must print the same answers.
    EXPECT_EQ(RunLines(second, secondOut, LookAt(names)), before);
    // Equal text could also come from the same error in both runs, so the status is checked as
    // well.
    EXPECT_EQ(second.GetStatus(), Status::kOk);
}

}  // namespace
}  // namespace vornel::host
