// The container an OstrelWidget is for its control: the widget's side of the platform
// interfaces. Not part of the widget's public interface.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "control/ostrel.h"
#include "platform/container.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text_editor.h"

namespace vornel::qt {

class ContainerObserver;

// The NOTIFY signal of each Qt property in the Q_PROPERTY list of OstrelWidget, by the property's
// MemberId; null for the properties that are QWidget's own (enabled, font, layoutDirection,
// cursor), for text, whose signals carry the text, and for the methods. The widget's test holds
// it against the Q_PROPERTY list.
inline constexpr std::array<void (Vornel::OstrelWidget::*)(), kMemberCount> kNotifySignals = [] {
    using W = Vornel::OstrelWidget;
    std::array<void (W::*)(), kMemberCount> table{};
    table[static_cast<std::size_t>(MemberId::BackColor)] = &W::backColorChanged;
    table[static_cast<std::size_t>(MemberId::ForeColor)] = &W::foreColorChanged;
    table[static_cast<std::size_t>(MemberId::WhatsThisHelpID)] = &W::whatsThisHelpIDChanged;
    table[static_cast<std::size_t>(MemberId::ToolTipText)] = &W::toolTipTextChanged;
    table[static_cast<std::size_t>(MemberId::FormatedText)] = &W::formatedTextChanged;
    table[static_cast<std::size_t>(MemberId::SelText)] = &W::selTextChanged;
    table[static_cast<std::size_t>(MemberId::SelStart)] = &W::selStartChanged;
    table[static_cast<std::size_t>(MemberId::SelLength)] = &W::selLengthChanged;
    table[static_cast<std::size_t>(MemberId::PasswordChar)] = &W::passwordCharChanged;
    table[static_cast<std::size_t>(MemberId::MouseIcon)] = &W::mouseIconChanged;
    table[static_cast<std::size_t>(MemberId::MaxLength)] = &W::maxLengthChanged;
    table[static_cast<std::size_t>(MemberId::Locked)] = &W::lockedChanged;
    table[static_cast<std::size_t>(MemberId::InputType)] = &W::inputTypeChanged;
    table[static_cast<std::size_t>(MemberId::Signed)] = &W::signedChanged;
    table[static_cast<std::size_t>(MemberId::Integers)] = &W::integersChanged;
    table[static_cast<std::size_t>(MemberId::Decimals)] = &W::decimalsChanged;
    table[static_cast<std::size_t>(MemberId::AuthorizedChars)] = &W::authorizedCharsChanged;
    table[static_cast<std::size_t>(MemberId::OutputFormat)] = &W::outputFormatChanged;
    table[static_cast<std::size_t>(MemberId::Multiligne)] = &W::multiligneChanged;
    table[static_cast<std::size_t>(MemberId::MoneyRef)] = &W::moneyRefChanged;
    table[static_cast<std::size_t>(MemberId::MoneyTarget)] = &W::moneyTargetChanged;
    table[static_cast<std::size_t>(MemberId::ConvValue)] = &W::convValueChanged;
    return table;
}();

// The Qt property that carries each published property on OstrelWidget, by the property's
// MemberId: its name in the Q_PROPERTY list above, or QWidget's own property; null for the
// methods. The widget's test holds it against the Q_PROPERTY list; Designer writes a property
// of a form by it.
inline constexpr std::array<const char*, kMemberCount> kQtPropertyNames = [] {
    std::array<const char*, kMemberCount> table{};
    table[static_cast<std::size_t>(MemberId::BackColor)] = "backColor";
    table[static_cast<std::size_t>(MemberId::ForeColor)] = "foreColor";
    table[static_cast<std::size_t>(MemberId::Enabled)] = "enabled";
    table[static_cast<std::size_t>(MemberId::Font)] = "font";
    table[static_cast<std::size_t>(MemberId::WhatsThisHelpID)] = "whatsThisHelpID";
    table[static_cast<std::size_t>(MemberId::ToolTipText)] = "toolTipText";
    table[static_cast<std::size_t>(MemberId::FormatedText)] = "formatedText";
    table[static_cast<std::size_t>(MemberId::SelText)] = "selText";
    table[static_cast<std::size_t>(MemberId::SelStart)] = "selStart";
    table[static_cast<std::size_t>(MemberId::SelLength)] = "selLength";
    table[static_cast<std::size_t>(MemberId::RightToLeft)] = "layoutDirection";
    table[static_cast<std::size_t>(MemberId::PasswordChar)] = "passwordChar";
    table[static_cast<std::size_t>(MemberId::MousePointer)] = "cursor";
    table[static_cast<std::size_t>(MemberId::MouseIcon)] = "mouseIcon";
    table[static_cast<std::size_t>(MemberId::MaxLength)] = "maxLength";
    table[static_cast<std::size_t>(MemberId::Locked)] = "locked";
    table[static_cast<std::size_t>(MemberId::InputType)] = "inputType";
    table[static_cast<std::size_t>(MemberId::Signed)] = "isSigned";
    table[static_cast<std::size_t>(MemberId::Integers)] = "integers";
    table[static_cast<std::size_t>(MemberId::Decimals)] = "decimals";
    table[static_cast<std::size_t>(MemberId::AuthorizedChars)] = "authorizedChars";
    table[static_cast<std::size_t>(MemberId::OutputFormat)] = "outputFormat";
    table[static_cast<std::size_t>(MemberId::Text)] = "text";
    table[static_cast<std::size_t>(MemberId::Multiligne)] = "multiligne";
    table[static_cast<std::size_t>(MemberId::MoneyRef)] = "moneyRef";
    table[static_cast<std::size_t>(MemberId::MoneyTarget)] = "moneyTarget";
    table[static_cast<std::size_t>(MemberId::ConvValue)] = "convValue";
    return table;
}();

// The control's editors, each once.
inline constexpr std::array<EditorId, 3> kEditorIds{EditorId::kText1Single, EditorId::kText1Multi,
                                                    EditorId::kText2};

class OstrelWidgetPrivate final : public Container, public EditorHost {
public:
    explicit OstrelWidgetPrivate(Vornel::OstrelWidget& widget);
    ~OstrelWidgetPrivate() override;

    // Creates the control (with `make` when given) and lays its editors out (Initialize);
    // InitProperties for a new one.
    void Start(Vornel::OstrelWidget::Start start, const Vornel::OstrelWidget::ControlMaker& make);

    [[nodiscard]] Ostrel& Control() const { return *m_control; }
    [[nodiscard]] QtTextEditor& Editor(EditorId id) const {
        // The control's editors are the ones this container made.
        return static_cast<QtTextEditor&>(m_control->GetEditor(id));
    }
    // Runs a property write of the widget: a runtime error is reported, not thrown.
    template <class Step>
    void Write(Step&& write);

    // Which editor widget shows, on top of the others (see QtTextEditor::Place): the editor
    // the user sees, as the control's visibility and the focus leave it. Done when the event
    // loop turns after a change, or at once here.
    void UpdateEditorWidgets();
    // The screen or its DPI changed: the control's size in twips follows the widget's pixels.
    void UpdateUnits();
    // The widget's own properties that carry published ones, changed by the widget's user.
    void TakeWidgetEnabled();
    void TakeWidgetFont();
    void TakeWidgetLayoutDirection();
    void TakeWidgetCursor();
    [[nodiscard]] QtTextEditor& ShownEditor() const;

    // ---- Container ----------------------------------------------------------------------------
    [[nodiscard]] std::unique_ptr<TextEditor> CreateEditor(EditorId id, const EditorDesign& design,
                                                           EditorListener& listener) override;
    void RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) override;
    void PropertyChanged(MemberId member) override;
    [[nodiscard]] bool GetUserMode() const override { return m_userMode; }
    [[nodiscard]] std::shared_ptr<Font> GetAmbientFont() const override;
    [[nodiscard]] Locale GetLocale() const override;
    [[nodiscard]] std::optional<Text> GetExtenderName() const override;
    [[nodiscard]] Text GetExtenderToolTipText() const override;
    [[nodiscard]] Size GetInnerSize() const override { return m_innerSize; }
    void ShowAboutBox() override;
    void MoveFocus(EditorId id) override;
    [[nodiscard]] Clipboard& GetClipboard() override;
    [[nodiscard]] const SettingsStore& GetSettingsStore() const override;

    // ---- EditorHost ---------------------------------------------------------------------------
    [[nodiscard]] QWidget& GetSurface() override { return q; }
    [[nodiscard]] Ostrel& GetControl() override { return *m_control; }
    [[nodiscard]] EditorListener& GetListener() override { return *m_listener; }
    [[nodiscard]] std::shared_ptr<Font> GetNewEditorFont() override { return m_ambientFont; }
    [[nodiscard]] Units GetUnits() const override { return Units::Of(q); }
    void OnEditorVisibilityChanged() override;
    void PlaceInTabOrder(QWidget& editorWidget) override;
    void DescribeWidget(QWidget& editorWidget) override;
    void ReportError(const RuntimeError& error) override;
    void RunEditCommand(EditCommand command) override;
    void PasteText(const Text& text) override;
    void BeforeNotification() override;
    void AfterNotification() override;

    // What the widget announces only as it changes, compared now: the converted amount, the
    // text (textChanged, and textEdited inside the user's own input) and the user's leaving
    // the field (editingFinished).
    void AnnounceChanges();
    // Someone connected to textChanged or textEdited: from now on the text is compared with
    // the one announced last, so that each change is announced once.
    void TrackText();

    Vornel::OstrelWidget& q;
    Size m_innerSize{5160, 1200};  // the design size
    // What few widgets need, made when one does: the observer and the settings store a host
    // gave it, the last runtime error reported, a control that a ControlMaker made (kept alive
    // as long as the widget), the last refusal, the converted value last announced.
    struct Rare {
        ContainerObserver* observer = nullptr;
        const SettingsStore* settings = nullptr;  // null: the default store
        int errorNumber = 0;
        QString errorDescription;
        std::shared_ptr<Ostrel> madeControl;
        // The message of the key the control refused last, until the text changes again.
        QString refusal;
        std::int64_t announcedConvValue = 0;
        // The text textChanged announced last, while someone listens (TrackText).
        QString announcedText;
        bool tracksText = false;
    };
    [[nodiscard]] Rare& GetRare();
    [[nodiscard]] ContainerObserver* Observer() const {
        return m_rare ? m_rare->observer : nullptr;
    }
    std::unique_ptr<Rare> m_rare;

private:
    friend class Vornel::OstrelWidget;

    void EmitNotify(MemberId id);
    void AnnounceText();
    // A size policy as a QLineEdit's, or a QPlainTextEdit's while the control has several lines.
    void UpdateSizePolicy();
    // Runs a command the user chose (a context menu's): what it changes is the user's edit.
    template <class Step>
    void UserStep(Step&& step);
    // The editors are read-only to Qt (and to assistive technology) while the control is
    // Locked.
    void UpdateLocked();
    // The widget's own properties follow the control's.
    void SyncWidgetEnabled();
    void SyncWidgetFont();
    void SyncWidgetLayoutDirection();
    void SyncWidgetCursor();
    // The editors' accessible name (the control's) and description (its kind of entry, after
    // the last refusal while there is one): see qt/accessibility.h. Given to the widgets there
    // are; a widget made later takes them as it is made.
    void UpdateAccessibleTexts();
    [[nodiscard]] QString AccessibleName() const;
    [[nodiscard]] QString AccessibleDescription() const;

    // The editors of the widget's own control, held in place before it (they go with it).
    alignas(QtTextEditor) std::byte m_editorStorage[3][sizeof(QtTextEditor)];
    // The control: the widget's own, held in place, or one a ControlMaker made.
    std::optional<Ostrel> m_ownControl;
    Ostrel* m_control = nullptr;
    EditorListener* m_listener = nullptr;  // the control's, as it gave it its editors
    std::shared_ptr<Font> m_ambientFont;
    bool m_makingOwnControl = false;
    bool m_userMode = true;
    bool m_updateQueued = false;
    // The focus is in one of the control's editors, as the last notification left it.
    bool m_inField = false;
    // How deep the user's own input (a key, a click, a menu command) is being handled: a
    // change of the text then is the user's edit. A write of the program counts none.
    std::uint16_t m_userInput = 0;
    // True while the widget sets its own properties from the control's.
    bool m_syncing = false;
};

template <class Step>
void OstrelWidgetPrivate::Write(Step&& write) {
    // A property write from Qt (a style sheet, a data mapper, the meta-object system) has no
    // caller that could take an exception: this is the boundary where it becomes a report.
    // It is the program's write, also from a slot that handles the user's key.
    const std::uint16_t userInput = std::exchange(m_userInput, 0);
    try {
        write(*m_control);
    } catch (const RuntimeError& error) {
        ReportError(error);
    }
    m_userInput = userInput;
}

template <class Step>
void OstrelWidgetPrivate::UserStep(Step&& step) {
    BeforeNotification();
    try {
        step(*m_control);
    } catch (const RuntimeError& error) {
        ReportError(error);
    }
    AfterNotification();
}

}  // namespace vornel::qt
