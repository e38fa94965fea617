// Fuzzes the reading of form files with any bytes, the seeds being form files to mutate. Each
// input is handed to the reader as a user hands it one: as a file on disk, most of the time, or
// the same file behind a UTF-8 byte-order mark or through a symbolic link (each read as the
// plain file is), or where there is nothing to read: a folder, a pipe, a file at the size limit
// that starts with the bytes, no file at all (each refused with its message). A file it refuses
// says why and gives no part of a form; a form it accepts saves as a file that reads as the same
// form; and every control of it restores into a headless form (a restore may stop with a
// runtime error), whose controls then save as a form file that reads back too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "forms/form_file.h"
#include "forms/ostrel_form.h"
#include "fuzz_input.h"
#include "headless/headless_form.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using vornel::fuzz::Check;
namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The run's own folder, with a folder and a pipe to be handed to the reader.
fs::path g_folder;

// How an input reaches the reader, from its length, so that mutations meet every way.
enum class Way { kFolder, kPipe, kTooLarge, kMissing, kByteOrderMark, kLink, kFile };

Way WayOf(std::size_t size) {
    const std::size_t way = size % 16;
    return way <= static_cast<std::size_t>(Way::kFile) ? static_cast<Way>(way) : Way::kFile;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), "the input is written to its file");
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

forms::FormParseResult Load(const fs::path& path) {
    const HeadlessObjectMaker objects;
    return forms::LoadFormFile(path, forms::OstrelFormClasses(), objects);
}

// Saves `form` to a file of its own and gives back the bytes saved; the save must succeed.
std::string Saved(const forms::Form& form, const char* name) {
    const fs::path path = g_folder / name;
    const std::optional<std::string> error =
        forms::SaveFormFile(path, form, forms::OstrelFormClasses());
    Check(!error, "an accepted or restored form saves");
    return ReadBytes(path);
}

// The refusal `read` of `path` gave, without the path that starts it.
std::string_view Reason(const forms::FormParseResult& read, const fs::path& path) {
    const std::string prefix = path.string() + ": ";
    Check(!read.form && std::string_view(read.error).starts_with(prefix),
          "a refused file says why, after its name");
    return std::string_view(read.error).substr(prefix.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of the run's own: nothing reaches the user's files.
    std::string folder = vornel::fuzz::ScratchFolder() + "/vornel-form-fuzz-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr, "a temporary folder");
    g_folder = folder;
    fs::create_directory(g_folder / "folder");
    Check(::mkfifo((g_folder / "pipe").c_str(), 0600) == 0, "a pipe");
    fs::create_symlink("form.json", g_folder / "link.json");
    std::atexit([] { fs::remove_all(g_folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = g_folder / "form.json";
    WriteFile(file, bytes);
    switch (WayOf(size)) {
        case Way::kFolder:
            Check(
                Reason(Load(g_folder / "folder"), g_folder / "folder") == "is a folder, not a file",
                "a folder is refused");
            return 0;
        case Way::kPipe:
            Check(Reason(Load(g_folder / "pipe"), g_folder / "pipe") ==
                      "is not a regular file (a device or a pipe)",
                  "a pipe is refused");
            return 0;
        case Way::kTooLarge: {
            // A sparse file: the limit is checked before any byte is read.
            Check(::truncate(file.c_str(), static_cast<off_t>(forms::kMaxFormFileBytes)) == 0,
                  "a file at the limit");
            Check(Reason(Load(file), file).starts_with("is too large: "),
                  "a file at the limit is refused");
            return 0;
        }
        case Way::kMissing:
            Check(Reason(Load(g_folder / "missing.json"), g_folder / "missing.json") ==
                      "cannot open: No such file or directory",
                  "a file that is not there is refused");
            return 0;
        case Way::kByteOrderMark:
        case Way::kLink:
        case Way::kFile:
            break;
    }

    const forms::FormParseResult read = Load(file);
    if (WayOf(size) == Way::kLink) {
        const forms::FormParseResult linked = Load(g_folder / "link.json");
        Check(linked.form.has_value() == read.form.has_value(),
              "a file read through a link is read as the file");
    }
    if (WayOf(size) == Way::kByteOrderMark && !bytes.starts_with(kByteOrderMark)) {
        const fs::path marked = g_folder / "marked.json";
        WriteFile(marked, std::string(kByteOrderMark) + std::string(bytes));
        Check(Load(marked).form.has_value() == read.form.has_value(),
              "a byte-order mark changes nothing");
    }
    if (!read.form) {
        static_cast<void>(Reason(read, file));
        return 0;
    }
    Check(read.error.empty(), "an accepted file has no fault");

    const std::string written = Saved(*read.form, "saved.json");
    const forms::FormParseResult again = Load(g_folder / "saved.json");
    Check(again.form.has_value(), "a saved form reads back");
    Check(Saved(*again.form, "again.json") == written, "a saved form reads back as the same form");

    HeadlessForm form;
    // The mode comes from the input's length, so that mutations meet both.
    form.SetUserMode((size / 16) % 2 == 0);
    for (const forms::FormControl& control : read.form->controls) {
        try {
            static_cast<void>(form.Restore(control.name, HeadlessPropertyBag(control.properties)));
        } catch (const RuntimeError&) {
            // A stored value the control cannot take ends that restore, as in a container.
        }
    }
    Check(form.GetInstances().size() == read.form->controls.size(), "every control is created");
    static_cast<void>(Saved(form.WriteForm(), "restored.json"));
    Check(Load(g_folder / "restored.json").form.has_value(),
          "the restored controls save as a form that reads back");
    return 0;
}
