// Running a command line: -e lines, script files, standard input and the exit status.
#include "vornel-host/script.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string_view>
#include <vector>

namespace vornel::host {
namespace {

// What one run left behind. Results and messages about script lines go to out, while a file that
// cannot be read is reported in errors.
struct HostRun {
    int status;
    std::string out;
    std::string errors;
};

// Runs the host on string streams in place of the standard ones. The input matters when there are
// no arguments, since the host then reads its script from there.
HostRun RunWith(std::vector<std::string_view> arguments, std::string_view input = "") {
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunArguments(arguments, in, out, errors);
    return HostRun{status, out.str(), errors.str()};
}

TEST(ScriptTest, NumbersInlineLinesInOrder) {
    const HostRun run = RunWith({"-e", "new", "-e", "get MoneyRef", "-e", "frobnicate"});
    EXPECT_EQ(run.out, "= i4 7\n! line 3: unknown command frobnicate\n");
    EXPECT_EQ(run.status, 1);
}

TEST(ScriptTest, ReadsStandardInputWithoutArguments) {
    // The byte order mark must be dropped or the first word would not be "new", and the carriage
    // returns must not become part of the words. The blank line and the comment print nothing.
    const HostRun run = RunWith({}, "\xEF\xBB\xBFnew\r\n\r\n# comment\nget MoneyTarget\n");
    EXPECT_EQ(run.out, "= i4 0\n");
    EXPECT_EQ(run.status, 0);
}

// Found by fuzzing: a malformed line that quotes a word of invalid UTF-8 must still print UTF-8.
TEST(ScriptTest, MessagesQuotingInvalidUtf8PrintReplacementCharacters) {
    // The bytes FF and a lone C3 are not valid UTF-8. The first makes an unknown command, a
    // malformed line; the second stands where a property name belongs, so its line is well formed
    // and fails as a runtime error instead.
    const HostRun run = RunWith({}, "get\xFF\nnew\nlet \xC3 1\n");
    EXPECT_EQ(run.out,
              "! line 1: unknown command get\xEF\xBF\xBD\n"
              "error 438 \"Object doesn't support this property or method\"\n");
    EXPECT_EQ(run.status, 1);
}

TEST(ScriptTest, AnUnreadableFileIsStatusTwoAndTheRunGoesOn) {
    const HostRun run = RunWith({"/nonexistent/script.vh", "-e", "new", "-e", "show me"});
    EXPECT_EQ(run.out, "! line 2: unexpected me\n");
    EXPECT_NE(run.errors.find("cannot read /nonexistent/script.vh"), std::string::npos);
    // The unreadable file's 2 outranks the 1 of the malformed line that came after it.
    EXPECT_EQ(run.status, 2);
}

TEST(ScriptTest, CommandsWithoutTheirArgumentsAreMalformed) {
    // "new" comes first so that the other lines have a current instance. Each of them stops at the
    // first argument it lacks, and the message names that argument.
    const HostRun run = RunWith({"-e",      "new",   "-e",     "module",      "-e",
                                 "call",    "-e",    "invoke", "-e",          "invoke 0",
                                 "-e",      "on",    "-e",     "on KeyPress", "-e",
                                 "inspect", "-e",    "key",    "-e",          "mousedown 1 0 5",
                                 "-e",      "size 1"});
    EXPECT_EQ(run.out,
              "! line 2: expected a procedure name\n"
              "! line 3: expected a method name\n"
              "! line 4: expected a DISPID\n"
              "! line 5: expected get, let, set or call\n"
              "! line 6: expected an event name\n"
              "! line 7: expected set or off\n"
              "! line 8: expected a state field\n"
              "! line 9: expected a key code\n"
              "! line 10: expected a y position\n"
              "! line 11: expected a height\n");
    // Ten malformed lines still give 1: the status is a kind of failure, not a count.
    EXPECT_EQ(run.status, 1);
}

TEST(ScriptTest, TheHighestStatusWins) {
    // A host failure (3) after a malformed line (1), then a runtime error (not a failure).
    const HostRun run = RunWith({"-e", "bogus", "-e", "get Text", "-e", "new", "-e", "get Nope"});
    EXPECT_EQ(run.out,
              "! line 1: unknown command bogus\n"
              "failed \"no current instance\"\n"
              "error 438 \"Object doesn't support this property or method\"\n");
    EXPECT_EQ(run.status, 3);
}

}  // namespace
}  // namespace vornel::host
