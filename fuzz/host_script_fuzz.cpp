// Feeds any bytes to vornel-host as a script: the line lexer, value literals, every command and,
// through them, the control. Checks that nothing escapes the host, that every printed line is
// one of the protocol's kinds of line, that the output is valid UTF-8 without a raw control
// character (each is printed escaped), that the host never
// reports an unexpected exception as a failure, and that the exit status is one a script can
// produce (0, 1 or 3).
//
// Every command runs, "form" and "typelib" included. A "form" line's file is moved into a folder
// of the run's own (which holds a folder of forms, a pipe and a link to a file not written yet),
// so that "form save FILE" writes nowhere else: a relative FILE goes under that folder, and a
// line with another FILE (absolute, or with "..") is left out. "typelib" prints the IDL text,
// whose lines are allowed as they are. "register" and "unregister" run against a registry in
// that folder.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include "fuzz_input.h"
#include "library/idl_writer.h"
#include "vornel-host/host.h"
#include "vornel-host/lexer.h"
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

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The run's own folder; the files of "form" lines go under its "files" folder.
fs::path g_folder;

// A valid form file, as the "forms" folder holds it.
constexpr std::string_view kGoodForm = R"({
  "format": "vornel-form",
  "version": 1,
  "controls": [
    {"name": "Amount", "class": "Ostrel", "properties": {"Text": "100", "InputType": 3}}
  ]
})";

// Makes the "files" folder afresh: a folder of forms, a pipe, and a link to a file not written.
void MakeFiles() {
    const fs::path files = g_folder / "files";
    fs::remove_all(files);
    fs::create_directories(files / "forms");
    std::ofstream(files / "forms" / "good.json", std::ios::binary) << kGoodForm;
    Check(::mkfifo((files / "pipe").c_str(), 0600) == 0, "a pipe");
    fs::create_symlink("linked.json", files / "link.json");
}

// `path` as a text of a script line, in double quotes with the lexer's escapes.
std::string Quoted(std::string_view path) {
    std::string quoted = "\"";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// True for a relative path that stays under its folder.
bool StaysInside(const fs::path& path) {
    if (path.empty() || path.is_absolute()) {
        return false;
    }
    for (const fs::path& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// What one script line becomes: a "form" line that the host would run gets its file moved under
// the run's folder, or is left out when its file would be elsewhere; every other line, a "form"
// line the host refuses before it reaches a file included, stays as it is. Sets `form` and
// `typelib` when the line is such a command.
std::string Confined(std::string_view line, bool first, bool& form, bool& typelib) {
    std::string_view view = line;
    const bool marked = first && view.starts_with(kByteOrderMark);
    if (marked) {
        view.remove_prefix(kByteOrderMark.size());
    }
    if (!view.empty() && view.back() == '\r') {
        view.remove_suffix(1);
    }
    if (vornel::host::IsBlankOrComment(view)) {
        return std::string(line);
    }
    vornel::host::LineLexer lexer(view);
    const std::optional<std::string> command = lexer.ReadWord("a command");
    typelib = typelib || (command && vornel::host::EqualsIgnoringCase(*command, "typelib"));
    if (!command || !vornel::host::EqualsIgnoringCase(*command, "form")) {
        return std::string(line);
    }
    form = true;
    const std::optional<std::string> verb = lexer.ReadWord("save or load");
    const std::optional<vornel::Text> file = verb ? lexer.ReadText("a file name") : std::nullopt;
    if (!file || !lexer.ExpectEnd()) {
        return std::string(line);
    }
    // The system reads a file name up to its first NUL character.
    std::string path = vornel::TextToUtf8(*file);
    path.resize(std::min(path.size(), path.find('\0')));
    if (!StaysInside(path)) {
        return "#";
    }
    return std::string(marked ? kByteOrderMark : "") + "form " + *verb + " " +
           Quoted((g_folder / "files" / path).string());
}

// The lines "typelib" prints.
const std::unordered_set<std::string>& IdlLines() {
    static const std::unordered_set<std::string> lines = [] {
        std::unordered_set<std::string> all;
        std::istringstream idl(vornel::library::WriteIdl());
        for (std::string line; std::getline(idl, line);) {
            all.insert(line);
        }
        return all;
    }();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The component registry of "register" and the files of "form" live in a folder of the
    // run's own.
    std::string folder = vornel::fuzz::ScratchFolder() + "/vornel-host-fuzz-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr, "a temporary folder");
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    g_folder = folder;
    MakeFiles();
    std::atexit([] { fs::remove_all(g_folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string script(reinterpret_cast<const char*>(bytes), size);
    std::string kept;
    kept.reserve(script.size());
    std::istringstream lines(script);
    bool form = false;
    bool typelib = false;
    for (std::string line; std::getline(lines, line);) {
        kept += Confined(line, kept.empty(), form, typelib);
        kept += '\n';
    }
    if (form) {
        MakeFiles();  // as the seeds expect them, whatever the last script did to them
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
        bool known = typelib && IdlLines().contains(line);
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
