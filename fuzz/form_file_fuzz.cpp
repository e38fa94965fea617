// Fuzzes the form-file reader with any bytes, the seeds being form files to mutate. A text it
// refuses says why and gives no part of a form; a form it accepts writes back as a text that
// reads as the same form; and every control of it restores into a headless form (a restore may
// stop with a runtime error), whose controls then save as a form that reads back too.
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/form_json.h"
#include "forms/ostrel_form.h"
#include "fuzz_input.h"
#include "headless/headless_form.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using vornel::fuzz::Check;

// The text of `form`, which must write.
std::string Written(const forms::Form& form) {
    const forms::FormTextResult text = forms::WriteForm(form, forms::OstrelFormClasses());
    Check(text.json.has_value() && text.error.empty(), "an accepted or restored form writes");
    return *text.json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const HeadlessObjectMaker objects;
    const forms::FormParseResult read = forms::ParseForm(text, forms::OstrelFormClasses(), objects);
    if (!read.form) {
        Check(!read.error.empty(), "a refused text says why");
        return 0;
    }
    Check(read.error.empty(), "an accepted text has no fault");

    const std::string written = Written(*read.form);
    const forms::FormParseResult again =
        forms::ParseForm(written, forms::OstrelFormClasses(), objects);
    Check(again.form.has_value(), "a written form reads back");
    Check(Written(*again.form) == written, "a written form reads back as the same form");

    HeadlessForm form;
    // The mode comes from the input's length, so that mutations meet both.
    form.SetUserMode(size % 2 == 0);
    for (const forms::FormControl& control : read.form->controls) {
        try {
            static_cast<void>(form.Restore(control.name, HeadlessPropertyBag(control.properties)));
        } catch (const RuntimeError&) {
            // A stored value the control cannot take ends that restore, as in a container.
        }
    }
    Check(form.GetInstances().size() == read.form->controls.size(), "every control is created");
    const forms::FormParseResult saved =
        forms::ParseForm(Written(form.WriteForm()), forms::OstrelFormClasses(), objects);
    Check(saved.form.has_value(), "the restored controls save as a form that reads back");
    return 0;
}
