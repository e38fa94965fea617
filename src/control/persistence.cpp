// Persistence: the control's settings saved into and restored from the container's property bag.
// The keys, the type each is written with and the defaults on write and on read are the property
// table's persisted columns; this file says where each value comes from and where it goes.
#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "runtime/runtime.h"

namespace vornel {
namespace {

// The type of the Variant a key's value is written as; objects are written as they are.
[[nodiscard]] VariantType WrittenType(PublishedType written) {
    switch (written) {
        case PublishedType::kInteger:
            return VariantType::kInteger;
        case PublishedType::kLong:
            return VariantType::kLong;
        case PublishedType::kBoolean:
            return VariantType::kBoolean;
        case PublishedType::kString:
            return VariantType::kString;
        default:
            return VariantType::kObject;
    }
}

}  // namespace

Variant Ostrel::PersistedValue(MemberId id) const {
    // The editor settings are saved as Text1(0) holds them, whichever editor is in use.
    const TextEditor& editor = Text1(0);
    switch (id) {
        case MemberId::BackColor:
            return Variant(editor.GetBackColor());
        case MemberId::ForeColor:
            return Variant(editor.GetForeColor());
        case MemberId::Enabled:
            return Variant(editor.IsEnabled());
        case MemberId::Font:
            return Variant(ObjectRef(GetFont()));
        case MemberId::WhatsThisHelpID:
            return Variant(editor.GetWhatsThisHelpID());
        case MemberId::ToolTipText:
            return Variant(editor.GetToolTipText());
        case MemberId::Text:
            return Variant(m_state.RawText);
        case MemberId::RightToLeft:
            return Variant(editor.IsRightToLeft());
        case MemberId::PasswordChar:
            return Variant(editor.GetPasswordChar());
        case MemberId::MaxLength:
            return Variant(editor.GetMaxLength());
        case MemberId::Locked:
            return Variant(editor.IsLocked());
        case MemberId::InputType:
            return Variant(ToPublished(m_state.InputType));
        case MemberId::Signed:
            return Variant(m_state.Signed);
        case MemberId::Integers:
            return Variant(m_state.Integers);
        case MemberId::Decimals:
            return Variant(m_state.Decimals);
        case MemberId::AuthorizedChars:
            return Variant(m_state.AuthorizedChars);
        case MemberId::OutputFormat:
            return Variant(m_state.OutputFormat);
        case MemberId::Multiligne:
            return Variant(m_state.EditorIndex);
        case MemberId::MoneyRef:
            return Variant(m_state.MoneyRef);
        case MemberId::MoneyTarget:
            return Variant(m_state.MoneyTarget);
        default:  // not persisted
            return Variant();
    }
}

Variant Ostrel::ResolveDefault(const DefaultValue& value) const {
    if (value.kind == DefaultValue::Kind::kAmbientFont) {
        return Variant(ObjectRef(m_container.GetAmbientFont()));
    }
    return value.ToVariant();
}

Variant Ostrel::ReadStored(const PropertyBag& bag, MemberId id) const {
    const PersistedKey& persisted = GetMember(id).persisted;
    return bag.Read(persisted.key, ResolveDefault(persisted.onRead));
}

void Ostrel::WriteProperties(PropertyBag& bag) const {
    const Locale locale = m_container.GetLocale();
    for (const MemberRow* row : PersistedMembers()) {
        const PersistedKey& persisted = row->persisted;
        bag.Write(persisted.key,
                  PersistedValue(row->id).ConvertTo(WrittenType(persisted.written), locale),
                  ResolveDefault(persisted.onWrite));
    }
}

void Ostrel::RestoreEditorSettings(const PropertyBag& bag, const Locale& locale) {
    const auto stored = [&](MemberId id) { return ReadStored(bag, id); };
    // Each key is read again for each editor, so a value that does not convert fails at the
    // first editor with the ones before it already written.
    for (const auto& editor : m_editors) {
        editor->SetBackColor(stored(MemberId::BackColor).ToLong(locale));
        editor->SetForeColor(stored(MemberId::ForeColor).ToLong(locale));
        editor->SetEnabled(stored(MemberId::Enabled).ToBoolean(locale));
    }
    // Through the Font property: every editor gets the font, and "Font" is reported changed.
    GetMember(MemberId::Font).put(*this, stored(MemberId::Font), locale);
    for (const auto& editor : m_editors) {
        editor->SetWhatsThisHelpID(stored(MemberId::WhatsThisHelpID).ToLong(locale));
    }
    m_state.RawText = stored(MemberId::Text).ToText(locale);
    m_rawTextOf.reset();
    // Editing is false: these writes raise change notifications that leave RawText alone.
    for (const auto& editor : m_editors) {
        editor->SetSelText(u"");
        editor->SetSelStart(0);
        editor->SetSelLength(0);
    }
    for (const auto& editor : m_editors) {
        editor->SetRightToLeft(stored(MemberId::RightToLeft).ToBoolean(locale));
        editor->SetPasswordChar(stored(MemberId::PasswordChar).ToText(locale));
        // Text2 keeps no length limit.
        if (editor.get() != &Text2()) {
            editor->SetMaxLength(stored(MemberId::MaxLength).ToLong(locale));
        }
        editor->SetLocked(stored(MemberId::Locked).ToBoolean(locale));
    }
}

void Ostrel::RestoreEntrySettings(const PropertyBag& bag, const Locale& locale) {
    const auto stored = [&](MemberId id) { return ReadStored(bag, id); };
    // Restored as stored, also outside 0 to 3: such a value shows a Text1 editor.
    m_state.InputType = KindFromPublished(stored(MemberId::InputType).ToLong(locale));
    m_state.EditorIndex = stored(MemberId::Multiligne).ToInteger(locale) != 0 ? 1 : 0;
    // Unlike an assignment, the restore keeps EditorIndex when Text2 is shown: the settings
    // come back as they were saved.
    static_cast<void>(ApplyEditorVisibility());
    const Text toolTip = stored(MemberId::ToolTipText).ToText(locale);
    Text1(0).SetToolTipText(toolTip);
    Text1(1).SetToolTipText(toolTip);
    // In Currency mode the tooltip of Text2 shows the conversion (below).
    if (m_state.Behaviour().toolTip == ToolTipOwner::kHost) {
        Text2().SetToolTipText(stored(MemberId::ToolTipText).ToText(locale));
    }
    m_state.Signed = stored(MemberId::Signed).ToBoolean(locale);
    m_state.Integers = stored(MemberId::Integers).ToInteger(locale);
    m_state.Decimals = stored(MemberId::Decimals).ToInteger(locale);
    m_state.AuthorizedChars = stored(MemberId::AuthorizedChars).ToText(locale);
    m_state.OutputFormat = stored(MemberId::OutputFormat).ToText(locale);
}

void Ostrel::ReadProperties(const PropertyBag& bag) {
    // What the host reads while the settings come back is DisplayText as it was.
    SettleDisplayText();
    const Locale locale = m_container.GetLocale();
    RestoreEditorSettings(bag, locale);
    RestoreEntrySettings(bag, locale);

    UpdateDisplayText();
    // Numeric and Currency: Text2 shows the display text as it is.
    if (m_state.Behaviour().editor == ValueEditor::kText2) {
        Text2().SetText(m_state.DisplayText);
    }
    Text1(0).SetText(rt::Trim(m_state.DisplayText));
    Text1(1).SetText(rt::Trim(m_state.DisplayText));

    m_state.MoneyRef = ReadStored(bag, MemberId::MoneyRef).ToInteger(locale);
    m_state.MoneyTarget = ReadStored(bag, MemberId::MoneyTarget).ToInteger(locale);
    LoadCurrencyTable(m_state.CurrencyCodes, m_state.Rates, m_container.GetSettingsStore(), locale);
    // Currency: the restored amount is converted, as when the user leaves the field.
    if (m_state.Behaviour().onLeave == LeaveRule::kConvert) {
        ConvertShownAmount();
    }
}

}  // namespace vornel
