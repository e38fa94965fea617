// The control at work on the headless form: a full keystroke cycle per typed character (the
// control's key-down preview, KeyDown, the key-press preview, the filter, KeyPress, the change
// handling before and after the editor inserts the character, KeyUp, each event delivered to a
// host that records it) in a Numeric and in a Date field, beside the floor of any such cycle (a
// 10-character copy and one std::to_chars); and creating an instance with InitProperties, with
// the heap it holds. Allocations are counted by the bench binary's operator new.
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>

#include "alloc_counter.h"
#include "headless/headless_form.h"

namespace {

using namespace vornel;
using vornel::bench::GetAllocationTally;

// Records every event as its identifier and argument count, into storage reserved up front, so
// that the host itself allocates nothing per event.
class RecordingHost final : public FormObserver {
public:
    struct Entry {
        std::int32_t dispId;
        std::size_t argCount;
    };

    RecordingHost() { m_events.reserve(4096); }

    void OnEvent(HeadlessInstance&, std::int32_t dispId, TextView,
                 std::span<Variant> args) override {
        if (m_events.size() == m_events.capacity()) {
            m_events.clear();
        }
        m_events.push_back({dispId, args.size()});
    }
    void OnPropertyChanged(HeadlessInstance&, TextView) override { ++m_propertyChanges; }

    [[nodiscard]] const std::vector<Entry>& GetEvents() const { return m_events; }
    void Clear() {
        m_events.clear();
        m_propertyChanges = 0;
    }

private:
    std::vector<Entry> m_events;
    std::size_t m_propertyChanges = 0;
};

constexpr std::int32_t kKeyDown = 3;
constexpr std::int32_t kKeyPress = 4;
constexpr std::int32_t kKeyUp = 5;
constexpr std::int32_t kChange = 9;

// What a typed character must raise: KeyDown, KeyPress, Change (before the insertion), Change
// (after it), KeyUp.
bool RaisedOneCycle(std::span<const RecordingHost::Entry> events) {
    constexpr std::int32_t kExpected[] = {kKeyDown, kKeyPress, kChange, kChange, kKeyUp};
    if (events.size() != std::size(kExpected)) {
        return false;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].dispId != kExpected[i]) {
            return false;
        }
    }
    return true;
}

struct FieldCase {
    std::int16_t inputType;
    TextView typed;      // typed again and again, all selected after its last character
    TextView displayed;  // DisplayText once all of it is typed
};
constexpr FieldCase kFields[] = {
    {1, u"1234567.89", u"1234567.89"},  // Numeric, two decimals
    {2, u"25/12/2003", u"25/12/03"},    // Date, "dd/mm/yy"
};

void BM_Keystroke(benchmark::State& state) {
    const FieldCase& field = kFields[state.range(0)];
    HeadlessForm form;
    RecordingHost host;
    form.SetObserver(&host);
    HeadlessInstance& instance = form.New(u"Ostrel1");
    instance.GetControl().SetInputType(field.inputType);
    HeadlessTextEditor& editor = instance.GetShownEditor();
    form.Focus(editor);

    // Once, checked: each character raises one full cycle, and the field ends up formatted.
    for (std::size_t i = 0; i < field.typed.size(); ++i) {
        host.Clear();
        form.Type(instance, field.typed.substr(i, 1));
        if (!RaisedOneCycle(host.GetEvents())) {
            state.SkipWithError(
                "a typed character did not raise KeyDown KeyPress Change Change KeyUp");
            return;
        }
    }
    const StateRecord& record = instance.GetControl().GetState();
    if (record.RawText != field.typed || record.DisplayText != field.displayed || !record.Editing) {
        state.SkipWithError("the field does not hold the typed value");
        return;
    }
    editor.UserSelect(0, static_cast<std::int32_t>(field.typed.size()));

    std::size_t next = 0;
    const auto before = GetAllocationTally();
    for (auto _ : state) {
        form.Type(instance, field.typed.substr(next, 1));
        if (++next == field.typed.size()) {
            // The next character replaces the whole text, so the field cycles through the same
            // ten lengths.
            next = 0;
            editor.UserSelect(0, static_cast<std::int32_t>(field.typed.size()));
        }
    }
    const auto used = GetAllocationTally() - before;
    const auto keys = static_cast<double>(state.iterations());
    state.counters["allocs_per_key"] = static_cast<double>(used.count) / keys;
    state.counters["bytes_per_key"] = static_cast<double>(used.bytes) / keys;
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1);

// The floor of any keystroke cycle: the field's ten characters copied, one number written.
void BM_KeystrokeFloor(benchmark::State& state) {
    const Text source = u"1234567.89";
    Text copy;
    copy.reserve(16);
    double value = 1234567.89;
    char buffer[32];
    const auto once = std::to_chars(buffer, buffer + sizeof buffer, value);
    copy.assign(source, 0, 10);
    if (copy != source || std::string_view(buffer, once.ptr) != "1234567.89") {
        state.SkipWithError("the floor's copy or number is wrong");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        copy.assign(source, 0, 10);
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
        benchmark::DoNotOptimize(copy);
        benchmark::DoNotOptimize(end.ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeystrokeFloor);

// ---- Creating an instance --------------------------------------------------------------------

// A form with one new instance (Initialize, InitProperties), destroyed again. The counters give
// the heap the instance holds: what New allocated and did not free, less the form's own slot
// for the instance in its list.
void BM_NewInstance(benchmark::State& state) {
    {
        HeadlessForm form;
        const Ostrel& control = form.New(u"Ostrel1").GetControl();
        if (control.GetState().MoneyRef != 7 || control.GetState().Rates(7) != 6.55957) {
            state.SkipWithError("a new instance lacks its defaults");
            return;
        }
    }
    bench::AllocationTally held;
    std::size_t textBlocks = 0;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        HeadlessForm form;
        const auto before = GetAllocationTally();
        HeadlessInstance& instance = form.New(u"Ostrel1");
        held = GetAllocationTally() - before;
        benchmark::DoNotOptimize(&instance);
        // The editors' texts ("Text1(0)" does not fit in a text's own few characters).
        textBlocks = 0;
        textBytes = 0;
        for (const EditorId id :
             {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
            const Text& text = instance.GetEditor(id).GetText();
            if (text.capacity() > Text().capacity()) {
                ++textBlocks;
                textBytes += bench::UsableSize((text.capacity() + 1) * sizeof(char16_t));
            }
        }
    }
    // Live blocks once New has returned, less the form's one-element list of instances and the
    // editors' texts.
    const std::size_t slot = sizeof(std::unique_ptr<HeadlessInstance>);
    state.counters["heap_blocks"] = static_cast<double>(held.count - held.frees - 1 - textBlocks);
    state.counters["heap_bytes"] = static_cast<double>(held.usableBytes - held.freedUsableBytes -
                                                       bench::UsableSize(slot) - textBytes);
    state.counters["editor_text_bytes"] = static_cast<double>(textBytes);
    state.counters["allocations"] = static_cast<double>(held.count - 1);
    state.counters["sizeof_HeadlessInstance"] = sizeof(HeadlessInstance);
    state.counters["sizeof_Ostrel"] = sizeof(Ostrel);
    state.counters["sizeof_StateRecord"] = sizeof(StateRecord);
    state.counters["sizeof_HeadlessTextEditor"] = sizeof(HeadlessTextEditor);
}
BENCHMARK(BM_NewInstance);

// The form alone, to subtract from the above.
void BM_NewForm(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessForm form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_NewForm);

}  // namespace
