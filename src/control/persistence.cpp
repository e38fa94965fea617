// Persistence: the control's settings saved into and restored from the container's property bag.
// The keys, the type each is written with, the defaults on write and on read and how each value
// is saved and restored are the property table's persisted columns; this file runs the restore's
// steps in their order.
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
    SettleRawText();
    const Locale locale = m_container.GetLocale();
    for (const MemberRow* row : PersistedMembers()) {
        const PersistedKey& persisted = row->persisted;
        bag.Write(
            persisted.key,
            persisted.save(m_state, Text1(0)).ConvertTo(WrittenType(persisted.written), locale),
            ResolveDefault(persisted.onWrite));
    }
}

bool Ostrel::Restores(RestoredEditors editors, const TextEditor& editor) const {
    switch (editors) {
        case RestoredEditors::kAll:
            return true;
        case RestoredEditors::kText1:
            return &editor != &Text2();
        case RestoredEditors::kHostToolTips:
            // In Currency entry the tooltip of Text2 shows the conversion (below).
            return &editor != &Text2() || m_state.Behaviour().toolTip == ToolTipOwner::kHost;
    }
    return false;
}

void Ostrel::Restore(const PropertyBag& bag, RestoreStep step, const Locale& locale) {
    const auto rows = PersistedMembers();
    const auto inStep = [step](const MemberRow* row) { return row->persisted.step == step; };
    // Each key is read again for each editor, so a value that does not convert fails at the
    // first editor with the ones before it already written.
    for (const auto& editor : m_editors) {
        for (const MemberRow* row : rows) {
            const PersistedKey& persisted = row->persisted;
            if (inStep(row) && persisted.toEditor != nullptr &&
                Restores(persisted.editors, *editor)) {
                persisted.toEditor(*editor, ReadStored(bag, row->id), locale);
            }
        }
    }
    for (const MemberRow* row : rows) {
        const PersistedKey& persisted = row->persisted;
        if (!inStep(row) || persisted.toEditor != nullptr) {
            continue;
        }
        if (persisted.toState != nullptr) {
            persisted.toState(m_state, ReadStored(bag, row->id), locale);
        } else {
            row->put(*this, ReadStored(bag, row->id), locale);
        }
    }
}

void Ostrel::ReadProperties(const PropertyBag& bag) {
    // What the host reads while the settings come back is DisplayText as it was.
    SettleDisplayText();
    const Locale locale = m_container.GetLocale();
    Restore(bag, RestoreStep::kEditorLook, locale);
    Restore(bag, RestoreStep::kFont, locale);
    Restore(bag, RestoreStep::kHelp, locale);
    Restore(bag, RestoreStep::kText, locale);
    m_rawTextOf.reset();
    // Editing is false: these writes raise change notifications that leave RawText alone.
    for (const auto& editor : m_editors) {
        editor->SetSelText(u"");
        editor->SetSelStart(0);
        editor->SetSelLength(0);
    }
    Restore(bag, RestoreStep::kEditorBehavior, locale);
    Restore(bag, RestoreStep::kKind, locale);
    // Unlike an assignment, the restore keeps EditorIndex when Text2 is shown: the settings
    // come back as they were saved.
    static_cast<void>(ApplyEditorVisibility());
    Restore(bag, RestoreStep::kToolTip, locale);
    Restore(bag, RestoreStep::kEntry, locale);

    UpdateDisplayText();
    // Numeric and Currency: Text2 shows the display text as it is.
    if (m_state.Behaviour().editor == ValueEditor::kText2) {
        Text2().SetText(m_state.DisplayText);
    }
    Text1(0).SetText(rt::Trim(m_state.DisplayText));
    Text1(1).SetText(rt::Trim(m_state.DisplayText));

    Restore(bag, RestoreStep::kCurrency, locale);
    LoadCurrencyTable(m_state.CurrencyCodes, m_state.Rates, m_container.GetSettingsStore(), locale);
    // Currency: the restored amount is converted, as when the user leaves the field.
    if (m_state.Behaviour().onLeave == LeaveRule::kConvert) {
        ConvertShownAmount();
    }
}

}  // namespace vornel
