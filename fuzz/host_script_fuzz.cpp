// Feeds any bytes to vornel-host as a script: the line lexer, value literals, every command and,
// through them, the control. Checks that nothing escapes the host, that every printed line is
// one of the protocol's kinds of line, that the output is valid UTF-8 without a raw control
// character (each is printed escaped), that the host never
// reports an unexpected exception as a failure, and that the exit status is one a script can
// produce (0, 1 or 3).
//
// Lines whose command is "form" are left out ("form save FILE" writes files where the script
// says), and so are "typelib" lines (they print the IDL text, which is not a protocol line).
// "register" and "unregister" run, against a registry in a folder of the run's own.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz_input.h"
#include "vornel-host/host.h"
#include "vornel-host/script.h"

namespace {

using vornel::fuzz::Check;

constexpr std::string_view kLineKinds[] = {
    "= ",      "event ",  "changed ", "error ", "editor ", "state ",  "bag ",       "clipboard ",
    "dispid ", "failed ", "page ",    "about ", "result ", "! line ", "pattern = ",
};

// A control character other than the line feed that ends each line: C0, DEL, or C1 (U+0080 to
// U+009F, two bytes in UTF-8: C2 80 to C2 9F).
bool HasRawControl(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) {
            return true;
        }
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            return true;
        }
    }
    return false;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07u;
        } else {
            return false;
        }
        if (i + extra >= s.size()) {
            return false;  // the sequence runs past the end
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// True when the line's first word is `command`, bare or quoted, in any case.
bool IsCommand(std::string_view line, std::string_view command) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(start);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
    }
    const std::size_t n = command.size();
    if (line.size() < n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != command[i]) {
            return false;
        }
    }
    return line.size() == n || line[n] == ' ' || line[n] == '\t' || line[n] == '"' ||
           line[n] == '\r';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The component registry of "register" lives in a folder of the run's own.
    std::string folder = vornel::fuzz::ScratchFolder() + "/vornel-host-fuzz-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr, "a temporary folder");
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    static std::string kept = folder;
    std::atexit([] { std::filesystem::remove_all(kept); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string script(reinterpret_cast<const char*>(bytes), size);
    std::string kept;
    kept.reserve(script.size());
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        kept += IsCommand(line, "form") || IsCommand(line, "typelib") ? std::string("#") : line;
        kept += '\n';
    }

    std::ostringstream out;
    int status = 0;
    {
        vornel::host::Host host(out);
        std::istringstream in(kept);
        vornel::host::RunStream(host, in);
        status = static_cast<int>(host.GetStatus());
    }
    Check(status == 0 || status == 1 || status == 3, "a script ends with status 0, 1 or 3");

    const std::string printed = out.str();
    Check(IsValidUtf8(printed), "the host prints UTF-8");
    Check(!HasRawControl(printed), "the host prints no control character but its line ends");
    std::istringstream printedLines(printed);
    for (std::string line; std::getline(printedLines, line);) {
        bool known = false;
        for (const std::string_view kind : kLineKinds) {
            known = known || line.rfind(kind, 0) == 0;
        }
        if (!known) {
            std::fprintf(stderr, "unknown line: %s\n", line.c_str());
        }
        Check(known, "every printed line is one of the protocol's kinds");
        Check(line.rfind("failed \"unexpected failure", 0) != 0,
              "no exception other than a runtime error reaches the host");
    }
    return 0;
}
