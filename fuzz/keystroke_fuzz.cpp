// Drives one control on a headless form through any sequence of what its user and its host do:
// focus moves, typed text (characters beyond the 8-bit set and beyond U+FFFF included), keys, the
// clipboard, undo and redo keys, selections, and property writes through the control's setters
// (Locked, MaxLength, PasswordChar, SelText among them). Checks, besides "no crash and no
// undefined behaviour":
// - every Change leaves DisplayText = FormatForDisplay(RawText);
// - Editing is true exactly while one of the control's editors has the focus;
// - while the user edits in the shown editor, RawText equals that editor's text (until a Date
//   field's Text is read, which rewrites RawText alone);
// - every ValidateError carries one of the six refusal messages, or the description of the
//   conversion error that leaving a Currency field met ("Overflow", "Subscript out of range");
// - a typed character raises at most one ValidateError, and a refused one no KeyPress and no
//   Change; a clipboard key at most one, and a refused paste changes no text;
// - a key never changes a locked editor's text, and never makes an editor's text longer than its
//   MaxLength;
// - no text holds half of a surrogate pair unless the host put one there;
// - undo then redo (and redo then undo) gives back the text the first key started from, also
//   after the field was left and entered; undo and redo act only while the user edits;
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

#include "control/state_view.h"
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
    void OnPropertyChanged(HeadlessInstance&, MemberId) override {}
    void OnNotificationError(HeadlessInstance&, const RuntimeError& error) override {
        Trace("  notification error", error.GetNumber());
        Check(false, "the host's handlers raise nothing, so no user action meets an error");
    }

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
    // Set once the host put half of a surrogate pair into a text (then one may show anywhere).
    bool hostPutLoneSurrogate = false;
    // RawText follows the focused editor: from the first change after a focus gain, as long as
    // that editor stays the shown one and no Date field's Text is read.
    bool rawTextFollowsEditor = false;
};

constexpr std::array<EditorId, 3> kEditors{EditorId::kText1Single, EditorId::kText1Multi,
                                           EditorId::kText2};

bool HasLoneSurrogate(TextView text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsSurrogatePair(text, i)) {
            ++i;
        } else if (text[i] >= 0xD800 && text[i] <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// A text the host (or the container's clipboard) puts in: mostly whole characters, halves of
// surrogate pairs only now and then, and then noted.
Text ConsumeHostText(World& w, FuzzedDataProvider& data, std::size_t maxUnits) {
    Text text = fuzz::ConsumeText(data, maxUnits);
    if (!HasLoneSurrogate(text)) {
        return text;
    }
    if (data.ConsumeIntegral<std::uint8_t>() == 0xFF) {
        w.hostPutLoneSurrogate = true;
        return text;
    }
    return Utf8ToText(TextToUtf8(text));  // each half becomes U+FFFD
}

// Characters worth typing: outside Windows-1252 (U+0142, a C1 control, U+FFFD), beyond U+FFFF,
// halves of a pair, and "?" itself, which characters without a code travel as.
constexpr TextView kTypedCharacters[] = {
    u"\u0142", u"\U0001F600", u"\u0085", u"\uFFFD", u"\xD83D", u"\xDE00", u"?",  u"\u20AC",
    u"1",      u",",          u".",      u"-",      u"/",      u"a",      u"\n",
};

// What a key may not do to the editors: their texts before it, checked after it.
class KeyWatch {
public:
    explicit KeyWatch(const World& w) : m_world(w) {
        for (std::size_t i = 0; i < kEditors.size(); ++i) {
            const HeadlessTextEditor& editor = w.instance->GetEditor(kEditors[i]);
            m_texts[i] = editor.GetText();
            m_locked[i] = editor.IsLocked();
        }
    }
    enum Limit : std::uint8_t { kMaxLength, kAnyLength };
    // True when some editor's text changed.
    bool Check(Limit limit = kMaxLength) const {
        bool changed = false;
        for (std::size_t i = 0; i < kEditors.size(); ++i) {
            const HeadlessTextEditor& editor = m_world.instance->GetEditor(kEditors[i]);
            const Text& text = editor.GetText();
            if (text == m_texts[i]) {
                continue;
            }
            changed = true;
            fuzz::Check(!m_locked[i], "a key never changes a locked editor's text");
            const auto maxLength = static_cast<std::size_t>(editor.GetMaxLength());
            fuzz::Check(limit == kAnyLength || maxLength == 0 || text.size() <= maxLength ||
                            text.size() < m_texts[i].size(),
                        "a key never makes an editor's text longer than its MaxLength");
        }
        return changed;
    }

private:
    const World& m_world;
    std::array<Text, 3> m_texts;
    std::array<bool, 3> m_locked{};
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

Variant ConsumeValue(World& w, FuzzedDataProvider& data) {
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
            return Variant(ConsumeHostText(w, data, 24));
    }
}

// One character typed: at most one refusal, and a refused character raises nothing else.
void TypeOne(World& w, TextView character) {
    const auto before = w.host.GetCounts();
    const KeyWatch watch(w);
    w.form.Type(*w.instance, character);
    watch.Check();
    const auto after = w.host.GetCounts();
    Check(after.refusals - before.refusals <= 1, "a typed character is refused at most once");
    if (after.refusals != before.refusals) {
        Check(after.keyPresses == before.keyPresses && after.changes == before.changes,
              "a refused character raises no KeyPress and no Change");
    }
}

// Ctrl+Z (or Ctrl+Y) as the user presses it. When it takes an edit back (or does it again), the
// other key and then the same one again are pressed as well: each gives back the text the key
// before it started from, in the editor the keys go to.
void UndoPair(World& w, bool undo) {
    Ostrel& control = w.instance->GetControl();
    const HeadlessTextEditor* focused = w.form.GetFocusedEditor();
    const HeadlessTextEditor& editor = focused != nullptr ? *focused : w.instance->GetShownEditor();
    const auto press = [&](bool undoKey) {
        w.form.Key(*w.instance, undoKey ? 90 : 89, 2, undoKey ? 26 : 25);
    };
    // A disabled control takes no keys.
    const bool acts = editor.IsEnabled() && (undo ? control.CanUndo() : control.CanRedo());
    const Text start = editor.GetText();
    press(undo);
    if (!acts) {
        Check(editor.GetText() == start, "undo and redo with nothing to do change nothing");
        return;
    }
    const Text done = editor.GetText();
    Check(undo ? control.CanRedo() : control.CanUndo(), "what was undone can be redone");
    press(!undo);
    Check(editor.GetText() == start, "undo then redo, or redo then undo, gives back the text");
    press(undo);
    Check(editor.GetText() == done, "and the same key again gives what it gave before");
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
            for (std::size_t i = 0; i < typed.size(); ++i) {
                const std::size_t length = StartsSurrogatePair(typed, i) ? 2 : 1;
                TypeOne(w, TextView(typed).substr(i, length));
                i += length - 1;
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
            const KeyWatch watch(w);
            w.form.Key(instance, keyCode, shift, keyAscii);
            // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y give back an earlier text, which may be longer.
            const bool undoKey = (shift & 2) != 0 && (keyCode == 90 || keyCode == 89);
            watch.Check(undoKey ? KeyWatch::kAnyLength : KeyWatch::kMaxLength);
            break;
        }
        case 5:  // Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y
        {
            constexpr std::array<std::array<std::int16_t, 2>, 5> kKeys{
                {{88, 24}, {67, 3}, {86, 22}, {90, 26}, {89, 25}}};
            const auto& key = kKeys[data.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)];
            const auto before = w.host.GetCounts();
            const KeyWatch watch(w);
            const bool undoKey = key[0] == 90 || key[0] == 89;
            if (undoKey) {
                UndoPair(w, key[0] == 90);
            } else {
                w.form.Key(instance, key[0], 2, key[1]);
            }
            // Undo and redo give back an earlier text, which may have been longer than MaxLength.
            const bool changed = watch.Check(undoKey ? KeyWatch::kAnyLength : KeyWatch::kMaxLength);
            const int refusals = w.host.GetCounts().refusals - before.refusals;
            Check(refusals <= 1, "a clipboard key raises at most one refusal");
            Check(refusals == 0 || (!changed && !undoKey),
                  "undo and redo raise no refusal, and a refused paste changes no text");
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
                w.form.GetClipboard().SetText(ConsumeHostText(w, data, 64));
            } else {
                w.form.GetClipboard().Clear();
            }
            break;
        case 8:
            w.form.Click(instance);
            w.form.DblClick(instance);
            break;
        case 9: {  // characters beyond the 8-bit set
            const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(1, 4);
            for (std::size_t i = 0; i < count; ++i) {
                TypeOne(w, kTypedCharacters[data.ConsumeIntegralInRange<std::size_t>(
                               0, std::size(kTypedCharacters) - 1)]);
            }
            break;
        }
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
            control.SetAuthorizedChars(ConsumeHostText(w, data, 12));
            break;
        case 6:
            control.SetOutputFormat(ConsumeHostText(w, data, 16));
            break;
        case 7:
            control.SetText(ConsumeValue(w, data));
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
            control.SetSelText(ConsumeHostText(w, data, 12));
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
            // Reading a Date field's Text rewrites RawText into its slashed form (or the no-date
            // value), not the editor.
            if (control.GetInputKind() == InputKind::ebDate) {
                w.rawTextFollowsEditor = false;
            }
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

// The invariants that hold after every step, whoever made it.
void CheckAfterStep(World& w) {
    const StateRecord& state = StateInspector(w.instance->GetControl()).Record();
    Check(state.Editing == HasFocus(w),
          "Editing is true exactly while an editor of the control has the focus");
    Check(state.Editing ||
              (!w.instance->GetControl().CanUndo() && !w.instance->GetControl().CanRedo()),
          "undo and redo act only while the user edits");
    const HeadlessTextEditor* focused = w.form.GetFocusedEditor();
    if (focused != &w.instance->GetShownEditor()) {
        w.rawTextFollowsEditor = false;
    }
    if (state.Editing && w.rawTextFollowsEditor) {
        Check(state.RawText == focused->GetText(),
              "while editing, RawText equals the focused editor's text");
    }
    if (!w.hostPutLoneSurrogate) {
        Check(!HasLoneSurrogate(state.RawText), "RawText holds no half of a surrogate pair");
        for (const EditorId id : kEditors) {
            Check(!HasLoneSurrogate(w.instance->GetEditor(id).GetText()),
                  "no editor holds half of a surrogate pair");
        }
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
        const int op = data.ConsumeIntegralInRange<int>(0, user ? 9 : 21);
        Trace(user ? "user" : "host", op);
        const HeadlessTextEditor* focusedBefore = w.form.GetFocusedEditor();
        const int changesBefore = w.host.GetCounts().changes;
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
        if (w.form.GetFocusedEditor() != focusedBefore) {
            // A focus gain shows the value in its editable form ("100.00" for the RawText
            // "100"); RawText takes the editor's text at the first change.
            w.rawTextFollowsEditor = false;
        } else if (w.host.GetCounts().changes != changesBefore) {
            w.rawTextFollowsEditor = true;
        }
        CheckAfterStep(w);
    }
    return 0;
}
