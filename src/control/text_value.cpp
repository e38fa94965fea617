// Text and FormatedText: the value as typed or set, and as formatted for display.
#include <algorithm>

#include "control/ostrel.h"
#include "format/devav_modules.h"
#include "runtime/ascii.h"
#include "runtime/runtime.h"

namespace vornel {
namespace {

// The position `count` characters after `position` (a surrogate pair is one character), at most
// the text's end.
[[nodiscard]] std::size_t AfterCharacters(TextView text, std::size_t position, int count) {
    for (; count > 0 && position < text.size(); --count) {
        position += StartsSurrogatePair(text, position) ? 2 : 1;
    }
    return position;
}

// A date text without "/" gets slashes after its second and fourth characters; missing
// characters give empty parts ("0102" becomes "01/02/"). The text is unified first, as the date
// normalisation reads it, so "25.12.2003" becomes "25/12/2003" and "-251203" "25/12/03" rather
// than a mangled "25/.1/2.2003".
[[nodiscard]] Text SlashedDateText(TextView rawText) {
    Text unified = DeVavModules::UnifyDateSeparators(rawText);
    if (unified.find(u'/') != Text::npos) {
        return unified;
    }
    const TextView view(unified);
    // Characters, not UTF-16 units: a character beyond U+FFFF is not split by a slash.
    const std::size_t second = AfterCharacters(view, 0, 2);
    const std::size_t fourth = AfterCharacters(view, second, 2);
    Text slashed(view.substr(0, second));
    slashed += u'/';
    slashed += view.substr(second, fourth - second);
    slashed += u'/';
    slashed += view.substr(fourth);
    return slashed;
}

// True for a text the date rules are for: digits and the separators the date reader unifies
// ("/", "." and "-", after one leading sign), with blanks around them as the reader allows.
// Anything else ("hello world", kept from Alpha entry, or set by the host) is the user's own
// text, which no rule rewrites.
[[nodiscard]] bool IsDateText(TextView rawText) {
    if (!rawText.empty() && (rawText.front() == u'-' || rawText.front() == u'+')) {
        rawText.remove_prefix(1);
    }
    while (!rawText.empty() && ascii::IsBlank(rawText.front())) {
        rawText.remove_prefix(1);
    }
    while (!rawText.empty() && ascii::IsBlank(rawText.back())) {
        rawText.remove_suffix(1);
    }
    return std::all_of(rawText.begin(), rawText.end(), [](char16_t c) {
        return ascii::IsDigit(c) || c == u'/' || c == u'.' || c == u'-';
    });
}

}  // namespace

void Ostrel::BringDateRawTextToSlashedForm() {
    if (!IsDateText(RawText())) {
        return;
    }
    SettleDisplayText();
    if (m_state.DisplayText == DeVavModules::kInvalidDate) {
        m_state.RawText = Text(DeVavModules::kNoDate);
        m_rawTextOf.reset();
        return;
    }
    if (RawText().find(u'/') != Text::npos) {
        return;
    }
    m_state.RawText = SlashedDateText(RawText());
    m_rawTextOf.reset();
}

bool Ostrel::ShowsDateInputMask() const {
    return m_state.Behaviour().display == DisplayRule::kDate && RawText() == DeVavModules::kNoDate;
}

Variant Ostrel::GetText() {
    // Text reads the value in the form leaving the field gives it.
    if (m_state.Behaviour().onLeave == LeaveRule::kSlashDate) {
        BringDateRawTextToSlashedForm();
    }
    return {RawText()};
}

Variant Ostrel::GetFormatedText() const {
    SettleDisplayText();
    return {m_state.DisplayText};
}

void Ostrel::SetText(const Variant& vNewValue) {
    // The text form is computed before anything is stored: a Null (94) or an object (13) is
    // refused with nothing changed.
    Text rawText = vNewValue.ToText(m_container.GetLocale());
    // Currency: an amount whose conversion overflows (6) is refused here, with nothing changed.
    const bool converts = m_state.Behaviour().onLeave == LeaveRule::kConvert;
    const std::optional<ShownConversion> conversion =
        converts ? ConvertAssignedAmount(rawText) : std::nullopt;
    // As in any text box, the user's edits cannot be undone past a text set by program.
    m_undo.Clear();
    m_state.RawText = std::move(rawText);
    m_rawTextOf.reset();
    UpdateDisplayText();
    Notify(MemberId::Text);

    if (m_state.Editing) {
        WriteEditorsWhileEditing();
    } else {
        WriteEditorsFromDisplayText();
    }

    if (converts) {
        // A bad currency index (9) ends the write here and reaches the caller; the editors keep
        // their new text and ConvertedValue its old value.
        ConvertShownAmount(conversion);
    }
}

void Ostrel::WriteEditorsWhileEditing() {
    // Each editor's text is computed at the moment of its write: each write's change handling
    // makes RawText that editor's text before the next write.
    const auto trimmed = [this] { return Text(rt::Trim(RawText())); };
    const KindBehaviour& kind = m_state.Behaviour();
    if (ShowsDateInputMask()) {
        Text1(0).SetText(kDateInputMask);
        Text1(1).SetText(kDateInputMask);
    } else if (kind.editor == ValueEditor::kText2) {
        if (kind.writesText2First) {
            Text2().SetText(trimmed());
        }
        Text1(0).SetText(trimmed());
        Text1(1).SetText(trimmed());
        if (!kind.writesText2First) {
            Text2().SetText(trimmed());
        }
    } else {
        Text1(0).SetText(Text(rt::RTrim(RawText())));
        Text1(1).SetText(Text(rt::RTrim(RawText())));
    }
    // Text2's selection is not touched.
    for (TextEditor* editor : {&Text1(0), &Text1(1)}) {
        editor->SetSelStart(0);
        editor->SetSelLength(static_cast<std::int32_t>(RawText().size()));
    }
}

void Ostrel::WriteEditorsFromDisplayText() {
    // Editing is false: the writes' change handling does nothing, so one text serves all.
    if (m_state.Behaviour().editor == ValueEditor::kText2) {
        const Text shown(rt::Trim(m_state.DisplayText));
        Text2().SetText(shown);
        Text1(0).SetText(shown);
        Text1(1).SetText(shown);
        return;
    }
    // Text2 keeps its old text when it does not hold the value.
    const Text shown(rt::RTrim(m_state.DisplayText));
    Text1(0).SetText(shown);
    Text1(1).SetText(shown);
}

}  // namespace vornel
