// Drives one control on a headless form through any sequence of what its user and its host do:
// focus moves, typed text, keys, the clipboard, undo and redo keys, selections, and property writes
// through the control's setters. Checks, besides "no crash and no undefined behaviour":
// - every Change leaves DisplayText = FormatForDisplay(RawText);
// - Editing is true exactly while one of the control's editors has the focus;
// - every ValidateError carries one of the six refusal messages, or the description of the
//   conversion error that leaving a Currency field met ("Overflow", "Subscript out of range");
// - a typed character raises at most one ValidateError, and a refused one no KeyPress and no
//   Change;
// - user actions raise nothing to their caller; host calls raise only RuntimeError.
//
// With VORNEL_FUZZ_TRACE set, a run prints each step and event (to turn a reproducer into a
// test): VORNEL_FUZZ_TRACE=1 build/fuzz/keystroke_fuzz INPUT
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "control/state_inspector.h"
#include "fuzz_input.h"
#include "headless/headless_form.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using vornel::fuzz::Check;

const bool kTrace = std::getenv("VORNEL_FUZZ_TRACE") != nullptr;

void Trace(const char* what, std::int64_t a = 0, std::int64_t b = 0, const Text* text = nullptr) {
    if (kTrace) {
        std::fprintf(stderr, "%s %lld %lld%s%s%s\n", what, static_cast<long long>(a),
                     static_cast<long long>(b), text ? " \"" : "",
                     text ? TextToUtf8(*text).c_str() : "", text ? "\"" : "");
    }
}

constexpr std::int32_t kKeyPress = 4;
constexpr std::int32_t kChange = 9;
constexpr std::int32_t kValidateError = 16;

// Written out here rather than taken from the control, so that a misspelt message is caught.
constexpr TextView kMessages[] = {
    u"Invalid Char",
    u"UnAuthorized Char",
    u"UnAuthorized Char in numbers",
    u"Sign must be the first char in numbers",
    u"D\u00e9cimal point must be alone in numbers",
    u"UnAuthorized Char in dates",
    u"Overflow",                // leaving a Currency field whose amount cannot be converted
    u"Subscript out of range",  // leaving a Currency field with a currency index out of range
};

// The host: checks each event as it arrives and, when told to, writes into KeyPress's argument.
class CheckingHost final : public FormObserver {
public:
    void OnEvent(HeadlessInstance& instance, std::int32_t dispId, TextView,
                 std::span<Variant> args) override {
        if (kTrace) {
            const Text* text = args.empty() ? nullptr : args[0].GetIf<Text>();
            const std::int16_t* code = args.empty() ? nullptr : args[0].GetIf<std::int16_t>();
            Trace("  event", dispId, code ? *code : 0, text);
        }
        if (dispId == kChange) {
            ++m_changes;
            Ostrel& control = instance.GetControl();
            const Text raw = StateInspector(control).Record().RawText;
            Check(StateInspector(control).Record().DisplayText == control.FormatForDisplay(raw),
                  "after a Change, DisplayText is FormatForDisplay(RawText)");
        } else if (dispId == kValidateError) {
            ++m_refusals;
            Check(args.size() == 1, "ValidateError has one argument");
            const Text* message = args[0].GetIf<Text>();
            Check(message != nullptr, "ValidateError's argument is a text");
            bool known = false;
            for (const TextView m : kMessages) {
                known = known || *message == m;
            }
            Check(known, "ValidateError's message is one of the refusals");
            args[0] = Variant(Text(u"changed by the host"));  // the control must ignore this
        } else if (dispId == kKeyPress) {
            ++m_keyPresses;
            Check(args.size() == 1 && args[0].GetIf<std::int16_t>() != nullptr,
                  "KeyPress carries an Integer");
            if (m_keyPressAnswer) {
                args[0] = Variant(*m_keyPressAnswer);
            }
        }
    }
    void OnPropertyChanged(HeadlessInstance&, TextView) override {}

    void SetKeyPressAnswer(std::optional<std::int16_t> answer) { m_keyPressAnswer = answer; }
    struct Counts {
        int changes, refusals, keyPresses;
    };
    [[nodiscard]] Counts GetCounts() const { return {m_changes, m_refusals, m_keyPresses}; }

private:
    std::optional<std::int16_t> m_keyPressAnswer;
    int m_changes = 0;
    int m_refusals = 0;
    int m_keyPresses = 0;
};

struct World {
    HeadlessForm form;
    CheckingHost host;
    HeadlessInstance* instance = nullptr;
};

bool HasFocus(const World& w) {
    const HeadlessTextEditor* focused = w.form.GetFocusedEditor();
    for (const EditorId id : {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
        if (focused == &w.instance->GetEditor(id)) {
            return true;
        }
    }
    return false;
}

EditorId ConsumeEditor(FuzzedDataProvider& data) {
    return static_cast<EditorId>(data.ConsumeIntegralInRange<int>(0, 2));
}

std::int16_t ConsumeSmallOrAny(FuzzedDataProvider& data, std::int16_t low, std::int16_t high) {
    return data.ConsumeIntegral<std::uint8_t>() == 0xFF ? data.ConsumeIntegral<std::int16_t>()
                                                        : data.ConsumeIntegralInRange(low, high);
}

Variant ConsumeValue(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return Variant(fuzz::ConsumeDouble(data));
        case 1:
            return Variant(data.ConsumeIntegral<std::int32_t>());
        case 2:
            return Variant();
        case 3:
            return Variant(Null{});
        case 4:
            return Variant(data.ConsumeBool());
        default:
            return Variant(fuzz::ConsumeText(data, 24));
    }
}

// One character typed: at most one refusal, and a refused character raises nothing else.
void TypeOne(World& w, char16_t c) {
    const auto before = w.host.GetCounts();
    w.form.Type(*w.instance, TextView(&c, 1));
    const auto after = w.host.GetCounts();
    Check(after.refusals - before.refusals <= 1, "a typed character is refused at most once");
    if (after.refusals != before.refusals) {
        Check(after.keyPresses == before.keyPresses && after.changes == before.changes,
              "a refused character raises no KeyPress and no Change");
    }
}

// A user action: nothing may escape it.
void UserAction(World& w, FuzzedDataProvider& data, int op) {
    HeadlessInstance& instance = *w.instance;
    switch (op) {
        case 0:
            w.form.Focus(instance.GetShownEditor());
            break;
        case 1:
            w.form.Focus(instance.GetEditor(ConsumeEditor(data)));
            break;
        case 2:
            w.form.Blur();
            break;
        case 3: {
            const Text typed = fuzz::ConsumeText(data, 6);
            Trace(" type", 0, 0, &typed);
            for (const char16_t c : typed) {
                TypeOne(w, c);
            }
            break;
        }
        case 4: {
            const auto keyCode = data.ConsumeIntegral<std::int16_t>();
            const auto shift = data.ConsumeIntegralInRange<std::int16_t>(0, 7);
            std::optional<std::int16_t> keyAscii;
            if (data.ConsumeBool()) {
                keyAscii = ConsumeSmallOrAny(data, 0, 255);
            }
            w.form.Key(instance, keyCode, shift, keyAscii);
            break;
        }
        case 5:  // Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y
        {
            constexpr std::array<std::array<std::int16_t, 2>, 5> kKeys{
                {{88, 24}, {67, 3}, {86, 22}, {90, 26}, {89, 25}}};
            const auto& key = kKeys[data.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)];
            const auto before = w.host.GetCounts();
            w.form.Key(instance, key[0], 2, key[1]);
            Check(w.host.GetCounts().refusals == before.refusals,
                  "a clipboard, undo or redo key raises no refusal");
            break;
        }
        case 6: {
            HeadlessTextEditor* focused = w.form.GetFocusedEditor();
            HeadlessTextEditor& editor = focused != nullptr ? *focused : instance.GetShownEditor();
            editor.UserSelect(data.ConsumeIntegralInRange<std::int32_t>(-2, 40),
                              data.ConsumeIntegralInRange<std::int32_t>(-2, 40));
            break;
        }
        case 7:
            if (data.ConsumeBool()) {
                w.form.GetClipboard().SetText(fuzz::ConsumeText(data, 64));
            } else {
                w.form.GetClipboard().Clear();
            }
            break;
        case 8:
            w.form.Click(instance);
            w.form.DblClick(instance);
            break;
        default:
            break;
    }
}

// A host call through the control's interface: only runtime errors may reach the host.
void HostCall(World& w, FuzzedDataProvider& data, int op) {
    Ostrel& control = w.instance->GetControl();
    switch (op) {
        case 0:
            control.SetInputType(ConsumeSmallOrAny(data, -1, 4));
            break;
        case 1:
            control.SetMultiligne(data.ConsumeBool());
            break;
        case 2:
            control.SetSigned(data.ConsumeBool());
            break;
        case 3:
            control.SetIntegers(ConsumeSmallOrAny(data, -1, 12));
            break;
        case 4:
            control.SetDecimals(ConsumeSmallOrAny(data, -1, 6));
            break;
        case 5:
            control.SetAuthorizedChars(fuzz::ConsumeText(data, 12));
            break;
        case 6:
            control.SetOutputFormat(fuzz::ConsumeText(data, 16));
            break;
        case 7:
            control.SetText(ConsumeValue(data));
            break;
        case 8:
            control.SetMoneyRef(data.ConsumeIntegralInRange<std::int32_t>(-2, 17));
            break;
        case 9:
            control.SetMoneyTarget(data.ConsumeIntegralInRange<std::int32_t>(-2, 17));
            break;
        case 10:
            control.SetSelStart(data.ConsumeIntegralInRange<std::int32_t>(-1, 40));
            break;
        case 11:
            control.SetSelLength(data.ConsumeIntegralInRange<std::int32_t>(-1, 40));
            break;
        case 12:
            control.SetSelText(fuzz::ConsumeText(data, 12));
            break;
        case 13:
            control.SetMaxLength(data.ConsumeIntegralInRange<std::int32_t>(-1, 12));
            break;
        case 14:
            control.SetPasswordChar(fuzz::ConsumeText(data, 2));
            break;
        case 15:
            control.SetLocked(data.ConsumeBool());
            break;
        case 16: {
            const auto before = w.host.GetCounts();
            (void)control.ControlChar(data.ConsumeIntegral<std::int16_t>());
            Check(w.host.GetCounts().refusals - before.refusals <= 1,
                  "ControlChar raises at most one ValidateError");
            break;
        }
        case 17:
            (void)control.GetText();
            (void)control.GetFormatedText();
            (void)control.GetConvValue();
            (void)control.GetSelText();
            break;
        case 18:
            w.form.SetLocale(Locale{data.ConsumeBool() ? u',' : u'.'});
            break;
        case 19:
            w.host.SetKeyPressAnswer(
                data.ConsumeBool() ? std::optional<std::int16_t>(ConsumeSmallOrAny(data, 0, 255))
                                   : std::nullopt);
            break;
        case 20:
            control.Refresh();
            w.instance->SetInnerSize(Size{data.ConsumeIntegralInRange<std::int32_t>(-10, 9000),
                                          data.ConsumeIntegralInRange<std::int32_t>(-10, 3000)});
            break;
        case 21:
            control.SetEnabled(data.ConsumeBool());
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    World w;
    w.form.SetObserver(&w.host);
    w.form.SetUserMode(data.ConsumeIntegral<std::uint8_t>() != 0xFF);  // mostly run time
    w.instance = &w.form.New(u"Ostrel1");

    for (int step = 0; step < 64 && data.remaining_bytes() > 0; ++step) {
        const bool user = data.ConsumeBool();
        const int op = data.ConsumeIntegralInRange<int>(0, user ? 8 : 21);
        Trace(user ? "user" : "host", op);
        if (user) {
            UserAction(w, data, op);
        } else {
            try {
                HostCall(w, data, op);
            } catch (const RuntimeError& error) {
                // The host's call failed as documented; the control stays usable.
                Trace("  error", error.GetNumber());
            }
        }
        if (kTrace) {
            const StateRecord& state = StateInspector(w.instance->GetControl()).Record();
            Trace("  state InputType Editing", ToPublished(state.InputType), state.Editing,
                  &state.RawText);
        }
        Check(StateInspector(w.instance->GetControl()).Record().Editing == HasFocus(w),
              "Editing is true exactly while an editor of the control has the focus");
    }
    return 0;
}
