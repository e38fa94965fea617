// The control at work on the headless form, each event delivered to a host that records it:
// - a keystroke cycle per typed character (the control's key-down preview, KeyDown, the
//   key-press preview, the filter, KeyPress, the change handling before and after the editor
//   inserts the character, KeyUp) in each kind of entry, typing a pool of words, numbers, dates
//   and amounts, beside its floor: the least work any such cycle does;
// - one keystroke at the end or in the middle of a long text, a paste and a Text assignment of a
// very long one,
//   in each kind of entry, to compare with Alpha's.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench_case.h"
#include "control/event_table.h"
#include "control/property_table.h"
#include "format/devav_modules.h"
#include "headless/headless_form.h"
#include "pools.h"
#include "runtime/date_pattern.h"
#include "runtime/runtime.h"

namespace vornel::bench {
namespace {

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
    void OnPropertyChanged(HeadlessInstance&, MemberId) override { ++m_propertyChanges; }
    void OnNotificationError(HeadlessInstance&, const RuntimeError&) override {}

    [[nodiscard]] std::span<const Entry> GetEvents() const { return m_events; }
    [[nodiscard]] std::size_t GetPropertyChanges() const { return m_propertyChanges; }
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
// (after it), KeyUp, and "Text" changed twice.
bool RaisedOneCycle(const RecordingHost& host) {
    constexpr std::int32_t kExpected[] = {kKeyDown, kKeyPress, kChange, kChange, kKeyUp};
    const std::span<const RecordingHost::Entry> events = host.GetEvents();
    if (events.size() != std::size(kExpected) || host.GetPropertyChanges() != 2) {
        return false;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].dispId != kExpected[i]) {
            return false;
        }
    }
    return true;
}

enum Kind : std::int16_t { kAlpha = 0, kNumeric = 1, kDate = 2, kCurrency = 3 };
constexpr const char* kKindNames[] = {"Alpha", "Numeric", "Date", "Currency"};

std::string CaseName(const char* what, Kind kind) {
    return std::string(what) + "/" + kKindNames[kind];
}

// A form with one instance of the kind, its shown editor focused; the host records.
struct Field {
    RecordingHost host;
    HeadlessForm form;
    HeadlessInstance& instance;
    HeadlessTextEditor& editor;

    explicit Field(Kind kind, bool focused = true)
        : instance(Make(form, host, kind)), editor(instance.GetShownEditor()) {
        if (focused) {
            form.Focus(editor);
        }
    }
    static HeadlessInstance& Make(HeadlessForm& form, RecordingHost& host, Kind kind) {
        form.SetObserver(&host);
        HeadlessInstance& instance = form.New(u"Ostrel1");
        instance.GetControl().SetInputType(kind);
        return instance;
    }
    [[nodiscard]] Text GetText() { return instance.GetControl().GetText().ToText(Locale{}); }
    [[nodiscard]] Text GetFormatedText() const {
        return instance.GetControl().GetFormatedText().ToText(Locale{});
    }
    void SelectAll() { editor.UserSelect(0, static_cast<std::int32_t>(editor.GetText().size())); }
};

// What the field shows for `text`, by the module's procedures.
Text Formatted(Kind kind, const Text& text) {
    Text pattern(DeVavModules::kDefaultDatePattern);
    switch (kind) {
        case kNumeric:
        case kCurrency:
            return DeVavModules::FormatNumeric(text, false, 9, 2, Locale{});
        case kDate:
            return DeVavModules::NormalizeDate(text, pattern);
        case kAlpha:
            break;
    }
    return text;
}

// ---- The keystroke cycle and its floor ---------------------------------------------------------

// Types the pool's texts one character at a time; after a text's last character the whole text
// is selected, so the next character starts the next text.
struct KeystrokeCase {
    CaseStatus status;
    const std::vector<Text>& pool;
    Field field;
    std::size_t text = 0;
    std::size_t character = 0;

    explicit KeystrokeCase(Kind kind) : pool(TypedPool(kind)), field(kind) {
        // Twice over the whole pool, checked: each character raises one full cycle, and the
        // field ends up holding and showing each text. The rounds also let the texts the control
        // keeps (its value, its undo steps) reach the room they need, as a while of use does.
        field.SelectAll();
        for (int round = 0; round < 2; ++round) {
            for (const Text& typed : pool) {
                for (std::size_t i = 0; i < typed.size(); ++i) {
                    field.host.Clear();
                    field.form.Type(field.instance, TextView(typed).substr(i, 1));
                    if (!RaisedOneCycle(field.host)) {
                        status.error = "a typed character did not raise one full cycle";
                        return;
                    }
                }
                if (field.editor.GetText() != typed ||
                    field.GetFormatedText() != Formatted(kind, typed)) {
                    status.error = "the field does not hold the typed value";
                    return;
                }
                field.SelectAll();
            }
        }
    }
    void Step() {
        const Text& typed = pool[text];
        field.form.Type(field.instance, TextView(typed).substr(character, 1));
        if (++character == typed.size()) {
            character = 0;
            text = Next(text, pool.size());
            field.SelectAll();
        }
    }
};

// The floors' judgement of a typed character `c` at `caret` in `text`: the rules of the kind
// of entry for the characters the pools hold.
bool FloorJudges(Kind kind, char16_t c, std::size_t caret, TextView text) {
    const bool digit = c >= u'0' && c <= u'9';
    switch (kind) {
        case kNumeric:
        case kCurrency:
            if (c == u'-' || c == u'+') {
                return caret == 0;
            }
            if (c == u'.') {
                return caret == 0 || text.find(u'.') == TextView::npos;
            }
            return digit;
        case kDate:
            return digit || c == u'/';
        case kAlpha:
            break;
    }
    return c >= 32;
}

// The least a keystroke cycle does, on the same keys: judge the key, replace the selection,
// format the new text once, and make the host calls the cycle makes (KeyDown, KeyPress, "Text"
// changed and Change twice, KeyUp), reading back what the host may have changed.
struct KeystrokeFloorCase {
    CaseStatus status;
    const std::vector<Text>& pool;
    Kind kind;
    Field field;
    std::size_t text = 0;
    std::size_t character = 0;
    Text typedText;
    Selection selection;
    Text shown;
    rt::DatePattern pattern{DeVavModules::kDefaultDatePattern};

    explicit KeystrokeFloorCase(Kind kind) : pool(TypedPool(kind)), kind(kind), field(kind, false) {
        typedText.reserve(16);
        shown.reserve(16);
        for (const Text& typed : pool) {
            field.host.Clear();
            for (std::size_t i = 0; i < typed.size(); ++i) {
                Step();
            }
            if (typedText != typed || shown != Formatted(kind, typed) ||
                field.host.GetEvents().size() != 5 * typed.size()) {
                status.error = "the floor does not hold the typed value";
                return;
            }
        }
    }

    void Format() {
        switch (kind) {
            case kNumeric:
            case kCurrency:
                DeVavModules::FormatNumericInto(shown, typedText, false, 9, 2, Locale{});
                return;
            case kDate:
                DeVavModules::NormalizeDateInto(shown, typedText, pattern);
                return;
            case kAlpha:
                break;
        }
        shown.assign(typedText);
    }
    static std::int16_t ReadBack(const Variant& value) {
        const std::int16_t* held = value.GetIf<std::int16_t>();
        return held != nullptr ? *held : value.ToInteger(Locale{});
    }
    void Raise(EventId id, std::span<Variant> args) {
        const EventRow& event = GetEvent(id);
        field.instance.RaiseEvent(event.dispId, event.name, args);
    }

    void Step() {
        const Text& typed = pool[text];
        const char16_t c = typed[character];
        const auto key = static_cast<std::int16_t>(*rt::CharToCode(c));
        Variant down[2] = {Variant(key), Variant(std::int16_t{0})};
        Raise(EventId::KeyDown, down);
        const std::int16_t upCode = ReadBack(down[0]);
        if (FloorJudges(kind, c, static_cast<std::size_t>(selection.start), typedText)) {
            Variant press{key};
            Raise(EventId::KeyPress, std::span<Variant>(&press, 1));
            const std::int16_t inserted = ReadBack(press);
            field.instance.PropertyChanged(MemberId::Text);
            Raise(EventId::Change, {});
            typedText.replace(static_cast<std::size_t>(selection.start),
                              static_cast<std::size_t>(selection.length), 1,
                              static_cast<char16_t>(inserted));
            selection = Selection{selection.start + 1, 0};
            Format();
            field.instance.PropertyChanged(MemberId::Text);
            Raise(EventId::Change, {});
        }
        Variant up[2] = {Variant(upCode), Variant(ReadBack(down[1]))};
        Raise(EventId::KeyUp, up);
        benchmark::DoNotOptimize(shown);
        if (++character == typed.size()) {
            character = 0;
            text = Next(text, pool.size());
            selection = Selection{0, static_cast<std::int32_t>(typedText.size())};
        }
    }
};

// ---- Long texts -------------------------------------------------------------------------------

// `length` characters of the kind's own: letters, or digits (in a date field they make no date).
Text Filler(Kind kind, std::size_t length) {
    const TextView pattern = kind == kAlpha ? u"abcdefghij" : u"1234567890";
    Text filler;
    filler.reserve(length);
    while (filler.size() < length) {
        filler.append(pattern.substr(0, length - filler.size()));
    }
    return filler;
}

// Where a keystroke into a long text goes.
enum class Place : std::uint8_t { kEnd, kMiddle };

// A field holding `length` characters; each step selects the last one (or the middle one) and
// types over it, with another character each time, so the text changes at every key and keeps
// its length.
struct KeystrokeAtCase {
    CaseStatus status;
    Field field;
    std::size_t length;
    std::int32_t at;
    bool flip = false;
    TextView keys[2];

    KeystrokeAtCase(Kind kind, std::size_t length, Place place)
        : field(kind),
          length(length),
          at(static_cast<std::int32_t>(place == Place::kEnd ? length - 1 : length / 2)),
          keys{kind == kAlpha ? u"a" : u"1", kind == kAlpha ? u"b" : u"2"} {
        // Written into the focused editor, as a paste would (a Text assignment would convert the
        // amount in Currency mode, and a number this long does not convert).
        field.editor.SetText(Filler(kind, length));
        for (int i = 0; i < 2; ++i) {
            field.host.Clear();
            Step();
            if (!RaisedOneCycle(field.host) || field.editor.GetText().size() != length) {
                status.error = "a keystroke into a long text did not raise one full cycle";
                return;
            }
        }
        if (field.GetFormatedText() != Formatted(kind, field.editor.GetText())) {
            status.error = "the field does not show its long text formatted";
        }
    }
    void Step() {
        field.editor.UserSelect(at, 1);
        field.form.Type(field.instance, keys[flip]);
        flip = !flip;
    }
};

// The strict floor of a keystroke: judge the key (as the floor does) and append it to a UTF-16
// buffer, nothing else; the buffer starts again after each text of the pool.
struct KeystrokeStrictFloorCase {
    CaseStatus status;
    const std::vector<Text>& pool;
    Kind kind;
    std::size_t text = 0;
    std::size_t character = 0;
    Text typedText;

    explicit KeystrokeStrictFloorCase(Kind kind) : pool(TypedPool(kind)), kind(kind) {
        typedText.reserve(64);
        for (const Text& typed : pool) {
            for (std::size_t i = 0; i < typed.size(); ++i) {
                Step();
            }
            if (!typedText.empty()) {
                status.error = "the strict floor does not take every typed character";
                return;
            }
        }
    }
    void Step() {
        const Text& typed = pool[text];
        const char16_t c = typed[character];
        if (FloorJudges(kind, c, typedText.size(), typedText)) {
            typedText.push_back(c);
        }
        benchmark::DoNotOptimize(typedText.data());
        if (++character == typed.size()) {
            if (typedText.size() == typed.size()) {
                typedText.clear();
            }
            character = 0;
            text = Next(text, pool.size());
        }
    }
};

constexpr std::size_t kLongText = 1000000;

// A very long text for each kind: letters; a number of a million digits; digits that are no
// date; an amount with a long fraction (a number of a million integer digits is too large to
// convert, and a Text assignment in Currency mode converts).
Text LongText(Kind kind, char16_t last) {
    Text text = kind == kCurrency ? Text(u"1234567.") + Filler(kind, kLongText - 8)
                                  : Filler(kind, kLongText);
    text.back() = last;
    return text;
}

// Ctrl+V over the whole text of a focused field, alternately over all of it but its last
// character, so that each paste changes the text.
struct PasteCase {
    CaseStatus status;
    Field field;
    bool flip = false;

    explicit PasteCase(Kind kind) : field(kind) {
        field.form.GetClipboard().SetText(LongText(kind, u'1'));
        Step();
        Step();
        if (field.editor.GetText().size() != kLongText ||
            field.GetFormatedText() != Formatted(kind, field.editor.GetText())) {
            status.error = "the field does not show the pasted text formatted";
        }
    }
    void Step() {
        const auto size = static_cast<std::int32_t>(field.editor.GetText().size());
        field.editor.UserSelect(0, flip ? size : size - 1);
        flip = !flip;
        constexpr std::int16_t kV = 86;
        constexpr std::int16_t kCtrl = 2;
        constexpr std::int16_t kCtrlV = 22;
        field.form.Key(field.instance, kV, kCtrl, kCtrlV);
    }
};

// Text assignments of two very long texts in turn, on a field without the focus.
struct TextAssignCase {
    CaseStatus status;
    Field field;
    Variant texts[2];
    bool flip = false;

    explicit TextAssignCase(Kind kind)
        : field(kind, false), texts{Variant(LongText(kind, u'1')), Variant(LongText(kind, u'2'))} {
        Step();
        // (Reading Text in Date mode would first give the text its slashes.)
        const Text& assigned = texts[0].Get<Text>();
        if ((kind != kDate && field.GetText() != assigned) ||
            field.GetFormatedText() != Formatted(kind, assigned)) {
            status.error = "the field does not hold the assigned text";
        }
    }
    void Step() {
        field.instance.GetControl().SetText(texts[flip]);
        flip = !flip;
    }
};

const bool kRegistered = [] {
    for (const Kind kind : {kAlpha, kNumeric, kDate, kCurrency}) {
        Register<KeystrokeCase>(CaseName("Keystroke", kind), kPoolSize, kind);
        Register<KeystrokeFloorCase>(CaseName("KeystrokeFloor", kind), kPoolSize, kind);
        Register<KeystrokeStrictFloorCase>(CaseName("KeystrokeStrictFloor", kind), kPoolSize, kind);
    }
    for (const Kind kind : {kAlpha, kNumeric, kDate, kCurrency}) {
        for (const std::size_t length : {10, 1000, 100000, 1000000}) {
            const std::size_t steps = length >= 100000 ? 20 : 200;
            const std::string name = CaseName("KeystrokeAt", kind) + "/" + std::to_string(length);
            Register<KeystrokeAtCase>(name, steps, kind, length, Place::kEnd);
            Register<KeystrokeAtCase>(name + "/middle", steps, kind, length, Place::kMiddle);
        }
    }
    for (const Kind kind : {kAlpha, kNumeric, kDate, kCurrency}) {
        Register<PasteCase>(CaseName("Paste", kind) + "/1000000", 4, kind);
        Register<TextAssignCase>(CaseName("TextAssign", kind) + "/1000000", 4, kind);
    }
    return true;
}();

}  // namespace
}  // namespace vornel::bench
