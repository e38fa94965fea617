// Running a command line: -e lines, script files, standard input and the exit status.
#include "vornel-host/script.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string_view>
#include <vector>

namespace vornel::host {
namespace {

struct HostRun {
    int status;
    std::string out;
    std::string errors;
};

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
    const HostRun run = RunWith({}, "\xEF\xBB\xBFnew\r\n\r\n# comment\nget MoneyTarget\n");
    EXPECT_EQ(run.out, "= i4 0\n");
    EXPECT_EQ(run.status, 0);
}

TEST(ScriptTest, AnUnreadableFileIsStatusTwoAndTheRunGoesOn) {
    const HostRun run = RunWith({"/nonexistent/script.vh", "-e", "new", "-e", "show me"});
    EXPECT_EQ(run.out, "! line 2: unexpected me\n");
    EXPECT_NE(run.errors.find("cannot read /nonexistent/script.vh"), std::string::npos);
    EXPECT_EQ(run.status, 2);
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
