// Creating an instance with InitProperties on a form, destroyed again, beside the form alone;
// and the heap one instance holds.

#include "bench_case.h"
#include "headless/headless_form.h"

namespace vornel::bench {
namespace {

// The heap New leaves behind for one instance, measured once.
struct HeldHeap {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    std::size_t editorTextBytes = 0;
    std::size_t allocations = 0;
};

HeldHeap MeasureHeldHeap() {
    CountUsableBytes(true);
    HeadlessForm form;
    const Tally before = GetTally();
    HeadlessInstance& instance = form.New(u"Ostrel1");
    const Tally held = GetTally() - before;
    CountUsableBytes(false);
    // The editors' texts ("Text1(0)" does not fit in a text's own few characters).
    std::size_t textBlocks = 0;
    std::size_t textBytes = 0;
    for (const EditorId id : {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
        const Text& text = instance.GetEditor(id).GetText();
        if (text.capacity() > Text().capacity()) {
            ++textBlocks;
            textBytes += UsableSize((text.capacity() + 1) * sizeof(char16_t));
        }
    }
    // Live blocks once New has returned, less the editors' texts. The form keeps each instance
    // in a node of its list of instances: the node is the instance's block, less the list's two
    // links, which are the form's.
    const std::size_t links = 2 * sizeof(void*);
    return HeldHeap{
        .blocks = held.count - held.frees - textBlocks,
        .bytes = held.usableBytes - held.freedUsableBytes - links - textBytes,
        .editorTextBytes = textBytes,
        .allocations = held.count,
    };
}

struct NewInstanceCase {
    CaseStatus status;
    HeldHeap heap = MeasureHeldHeap();

    NewInstanceCase() {
        HeadlessForm form;
        Ostrel& control = form.New(u"Ostrel1").GetControl();
        if (control.GetMoneyRef() != 7 || control.GetMoneyTarget() != 0 ||
            control.GetIntegers() != 9 || control.GetOutputFormat() != u"dd/mm/yy") {
            status.error = "a new instance lacks its defaults";
        }
    }
    void Step() {
        HeadlessForm form;
        benchmark::DoNotOptimize(&form.New(u"Ostrel1"));
    }
    void Report(benchmark::State& state) const {
        state.counters["heap_blocks"] = static_cast<double>(heap.blocks);
        state.counters["heap_bytes"] = static_cast<double>(heap.bytes);
        state.counters["editor_text_bytes"] = static_cast<double>(heap.editorTextBytes);
        state.counters["allocations"] = static_cast<double>(heap.allocations);
        state.counters["sizeof_HeadlessInstance"] = sizeof(HeadlessInstance);
        state.counters["sizeof_Ostrel"] = sizeof(Ostrel);
        state.counters["sizeof_StateRecord"] = sizeof(StateRecord);
        state.counters["sizeof_HeadlessTextEditor"] = sizeof(HeadlessTextEditor);
    }
};

// The form alone, to subtract from the above.
struct NewFormCase {
    CaseStatus status;

    void Step() {
        HeadlessForm form;
        benchmark::DoNotOptimize(&form);
    }
};

const bool kRegistered = [] {
    Register<NewInstanceCase>("NewInstance", 200);
    Register<NewFormCase>("NewForm", 200);
    return true;
}();

}  // namespace
}  // namespace vornel::bench
