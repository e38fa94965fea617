// Running whole scripts: lines given with -e, script files and standard input.
#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "vornel-host/host.h"

namespace vornel::host {

// Runs every line of `in`, numbered from 1 (a UTF-8 byte-order mark at the start is skipped).
void RunStream(Host& host, std::istream& in);

// Runs the command line's arguments in order: `-e LINE` runs LINE (the -e lines are numbered
// 1, 2, ... across the whole command line), any other argument is a script file run from its
// line 1. A file that cannot be read is reported on `errors` and gives status 2; the run goes
// on. With no argument, standard input is run. `--qt` runs everything on the stage `qtStage`
// makes (real Qt widgets), `--quick` on the one `quickStage` makes (real Qt Quick items);
// without one, it is reported as not built. Returns the exit status.
[[nodiscard]] int RunArguments(std::span<const std::string_view> arguments, std::istream& in,
                               std::ostream& out, std::ostream& errors,
                               StageFactory qtStage = nullptr, StageFactory quickStage = nullptr);

}  // namespace vornel::host
