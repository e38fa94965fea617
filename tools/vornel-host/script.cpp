/*
 * Turns a command line into one run of a single Host. The stage is chosen first, from a scan of
 * all the arguments, because the Host takes it at construction; then the arguments are handled
 * strictly in order, inline lines and files feeding the same Host, so what one script leaves there
 * is what the next one meets. Problems with arguments or files go to the error stream and are
 * noted as a status on the Host, which supplies the exit code at the end.
 */
#include "vornel-host/script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vornel::host {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view kUsage =
    "usage: vornel-host [FILE...]        run script files (standard input when none)\n"
    "       vornel-host -e 'LINE' ...    run the given lines\n"
    "       vornel-host --qt ...         run them on Qt widgets (offscreen without a display)\n"
    "       vornel-host --quick ...      run them on Qt Quick items (offscreen, software)\n";

}  // namespace

void RunStream(Host& host, std::istream& in) {
    std::string line;
    int number = 0;
    // A last line without a newline still runs, and an empty stream runs nothing.
    while (std::getline(in, line)) {
        ++number;
        std::string_view view(line);
        if (number == 1 && view.starts_with(kByteOrderMark)) {
            view.remove_prefix(kByteOrderMark.size());
        }
        host.RunLine(view, number);
    }
}

int RunArguments(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
                 std::ostream& errors, StageFactory qtStage, StageFactory quickStage) {
    const auto given = [&](std::string_view option) {
        return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
    };
    // Quick wins when both options are given and built; if only the Qt stage is built, the run
    // uses that and the loop reports --quick.
    const bool onQuick = quickStage != nullptr && given("--quick");
    const bool onQt = !onQuick && qtStage != nullptr && given("--qt");
    Host host(out, onQuick ? quickStage() : onQt ? qtStage() : MakeHeadlessStage());
    int inlineNumber = 0;
    bool scripts = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Arguments before the help option have already run by now; those after it are dropped.
        if (argument == "-h" || argument == "--help") {
            out << kUsage;
            return 0;
        }
        if (argument == "-e") {
            if (i + 1 == arguments.size()) {
                errors << "vornel-host: -e needs a line\n" << kUsage;
                host.NoteStatus(Status::kUnreadable);
                break;
            }
            // Steps past the operand, so a line starting with dashes is not taken for an option.
            host.RunLine(arguments[++i], ++inlineNumber);
            scripts = true;
            continue;
        }
        if (argument == "--qt") {
            if (qtStage == nullptr) {
                errors << "vornel-host: the Qt container is not part of this build\n";
                host.NoteStatus(Status::kUnreadable);
            }
            continue;
        }
        if (argument == "--quick") {
            if (!onQuick) {
                errors << "vornel-host: the Qt Quick container is not part of this build\n";
                host.NoteStatus(Status::kUnreadable);
            }
            continue;
        }
        if (argument.starts_with("--")) {
            errors << "vornel-host: unknown option " << argument << "\n" << kUsage;
            host.NoteStatus(Status::kUnreadable);
            continue;
        }
        // Set before the file is opened, so that an unreadable file does not make the run fall
        // back to standard input.
        scripts = true;
        std::error_code ignored;
        // Opening a directory as a stream can succeed on some platforms and fail only when read,
        // hence the separate check. A failed query counts as no directory and leaves the report to
        // the open below.
        if (std::filesystem::is_directory(std::filesystem::path(argument), ignored)) {
            errors << "vornel-host: cannot read " << argument << ": it is a directory\n";
            host.NoteStatus(Status::kUnreadable);
            continue;
        }
        std::ifstream file{std::string(argument), std::ios::binary};
        if (!file) {
            errors << "vornel-host: cannot read " << argument << ": " << std::strerror(errno)
                   << "\n";
            host.NoteStatus(Status::kUnreadable);
            continue;
        }
        RunStream(host, file);
        // Reaching the end of the file does not set bad(), only a real read error does; the lines
        // read before it have already run.
        if (file.bad()) {
            errors << "vornel-host: error while reading " << argument << "\n";
            host.NoteStatus(Status::kUnreadable);
        }
    }
    if (!scripts && (arguments.empty() || onQt || onQuick)) {
        RunStream(host, in);
    }
    out.flush();
    return static_cast<int>(host.GetStatus());
}

}  // namespace vornel::host
