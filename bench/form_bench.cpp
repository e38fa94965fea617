// Form files beside the JSON library that reads and writes them, on one form of 10,000 controls
// set up as a user would (each kind of entry, texts from the typed pools, some with a font, a
// colour, a tooltip or a pattern of their own): WriteForm against nlohmann's dump(2) of the same
// document (an ordered_json holding what the file holds, which gives the same bytes); ParseForm
// of the file's text against nlohmann::json::parse of it; LoadFormFile against reading the file
// whole and parsing it; and the heap a read holds at its peak and once done, beside the heap of
// the parsed document.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "bench_case.h"
#include "forms/form_file.h"
#include "forms/ostrel_form.h"
#include "headless/headless_form.h"
#include "pools.h"

namespace vornel::bench {
namespace {

constexpr std::size_t kControls = 10'000;

// The form: 10,000 controls, each set up from the pools.
const forms::Form& BenchForm() {
    static const forms::Form form = [] {
        HeadlessForm headless;
        for (std::size_t i = 0; i < kControls; ++i) {
            const auto kind = static_cast<std::int16_t>(i % 4);
            Ostrel& control =
                headless.New(u"Ostrel" + AsciiToText(std::to_string(i + 1))).GetControl();
            control.SetInputType(kind);
            control.SetText(Variant(TypedPool(kind)[i % kPoolSize]));
            if (i % 8 == 1) {
                control.SetFont(std::make_shared<HeadlessFont>(
                    i % 16 == 1 ? u"Sans" : u"DejaVu Serif", 8.25 + static_cast<double>(i % 5),
                    i % 3 == 0, i % 7 == 0));
            }
            if (i % 5 == 2) {
                control.SetBackColor(static_cast<OleColor>(0x00F0E0D0 + i));
            }
            if (i % 6 == 3) {
                control.SetToolTipText(u"Type " + TypedPool(0)[(i * 7) % kPoolSize]);
            }
            if (kind == 1 && i % 3 == 0) {
                control.SetDecimals(static_cast<std::int16_t>(i % 5));
            }
            if (kind == 2 && i % 2 == 0) {
                control.SetOutputFormat(u"dd/mm/yyyy");
            }
            if (kind == 3) {
                control.SetMoneyRef(static_cast<std::int32_t>(i % 16));
            }
            if (i % 9 == 4) {
                control.SetMaxLength(static_cast<std::int32_t>(10 + i % 40));
            }
        }
        return headless.WriteForm();
    }();
    return form;
}

const std::string& BenchText() {
    static const std::string text =
        forms::WriteForm(BenchForm(), forms::OstrelFormClasses()).json.value_or("");
    return text;
}

// The file the load cases read, written once and removed when the benchmarks end.
class BenchFileHolder {
public:
    BenchFileHolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("vornel-bench-form-" + std::to_string(::getpid()) + ".json")) {
        std::ofstream(m_path, std::ios::binary) << BenchText();
    }
    ~BenchFileHolder() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    BenchFileHolder(const BenchFileHolder&) = delete;
    BenchFileHolder& operator=(const BenchFileHolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Get() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const std::filesystem::path& BenchFile() {
    static const BenchFileHolder file;
    return file.Get();
}

// The document the file holds, as nlohmann holds it with the fields in the file's order.
nlohmann::ordered_json BenchDocument() {
    return nlohmann::ordered_json::parse(BenchText());
}

struct FormSaveCase {
    CaseStatus status;
    std::string text;

    FormSaveCase() {
        if (BenchText().empty()) {
            status.error = "the form does not write";
        }
    }
    void Step() {
        forms::FormTextResult written = forms::WriteForm(BenchForm(), forms::OstrelFormClasses());
        benchmark::DoNotOptimize(written.json);
    }
};

struct JsonDumpCase {
    CaseStatus status;
    nlohmann::ordered_json document = BenchDocument();

    JsonDumpCase() {
        if (document.dump(2) + "\n" != BenchText()) {
            status.error = "nlohmann's dump of the document differs from WriteForm's text";
        }
    }
    void Step() {
        std::string text = document.dump(2);
        benchmark::DoNotOptimize(text);
    }
};

// The heap a read holds at its peak and once it is done, from the counting allocator.
struct ReadHeap {
    std::size_t peak = 0;
    std::size_t held = 0;
};

template <class Read>
ReadHeap MeasureRead(const Read& read) {
    CountUsableBytes(true);
    ResetPeak();
    ReadHeap heap;
    {
        const auto result = read();
        heap.held = GetLiveBytes();
        benchmark::DoNotOptimize(&result);
    }
    heap.peak = GetPeakBytes();
    CountUsableBytes(false);
    return heap;
}

struct FormLoadCase {
    CaseStatus status;
    const std::string& text = BenchText();
    HeadlessObjectMaker objects;
    ReadHeap form;
    ReadHeap document;

    FormLoadCase() {
        const forms::FormParseResult read =
            forms::ParseForm(text, forms::OstrelFormClasses(), objects);
        if (!read.form || read.form->controls.size() != kControls ||
            forms::WriteForm(*read.form, forms::OstrelFormClasses()).json != text) {
            status.error = "the text does not read back as the form: " + read.error;
            return;
        }
        form = MeasureRead(
            [&] { return forms::ParseForm(text, forms::OstrelFormClasses(), objects); });
        document = MeasureRead([&] { return nlohmann::json::parse(text); });
    }
    void Step() {
        forms::FormParseResult read = forms::ParseForm(text, forms::OstrelFormClasses(), objects);
        benchmark::DoNotOptimize(read.form);
    }
    void Report(benchmark::State& state) const {
        state.counters["text_bytes"] = static_cast<double>(text.size());
        state.counters["form_peak_bytes"] = static_cast<double>(form.peak);
        state.counters["form_held_bytes"] = static_cast<double>(form.held);
        state.counters["document_peak_bytes"] = static_cast<double>(document.peak);
        state.counters["document_held_bytes"] = static_cast<double>(document.held);
        state.counters["peak_ratio"] =
            static_cast<double>(form.peak) / static_cast<double>(document.held);
        state.counters["held_ratio"] =
            static_cast<double>(form.held) / static_cast<double>(document.held);
    }
};

struct JsonParseCase {
    CaseStatus status;
    const std::string& text = BenchText();

    void Step() {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&document);
    }
};

struct FormLoadFileCase {
    CaseStatus status;
    const std::filesystem::path& path = BenchFile();
    HeadlessObjectMaker objects;

    FormLoadFileCase() {
        const forms::FormParseResult read =
            forms::LoadFormFile(path, forms::OstrelFormClasses(), objects);
        if (!read.form || read.form->controls.size() != kControls) {
            status.error = "the file does not read: " + read.error;
        }
    }
    void Step() {
        forms::FormParseResult read =
            forms::LoadFormFile(path, forms::OstrelFormClasses(), objects);
        benchmark::DoNotOptimize(read.form);
    }
};

// The file read whole into a string, then parsed.
struct JsonParseFileCase {
    CaseStatus status;
    const std::filesystem::path& path = BenchFile();

    void Step() {
        std::ifstream file(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&document);
    }
};

const bool kRegistered = [] {
    Register<FormSaveCase>("FormSave", 3);
    Register<JsonDumpCase>("JsonDump", 3);
    Register<FormLoadCase>("FormLoad", 3);
    Register<JsonParseCase>("JsonParse", 3);
    Register<FormLoadFileCase>("FormLoadFile", 3);
    Register<JsonParseFileCase>("JsonParseFile", 3);
    return true;
}();

}  // namespace
}  // namespace vornel::bench
