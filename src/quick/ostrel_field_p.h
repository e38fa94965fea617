// The container an OstrelField is for its control: the item's side of the platform interfaces.
// Not part of the item's public interface.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "control/event_table.h"
#include "control/ostrel.h"
#include "platform/container.h"
#include "quick/field_event.h"
#include "quick/ostrel_field.h"
#include "quick/quick_text_editor.h"

namespace vornel::quick {

class FieldObserver;

inline constexpr std::array<EditorId, 3> kEditorIds{EditorId::kText1Single, EditorId::kText1Multi,
                                                    EditorId::kText2};

class OstrelFieldPrivate final : public Container, public EditorHost {
public:
    OstrelFieldPrivate(Vornel::OstrelField& field, QQmlEngine* engine);
    ~OstrelFieldPrivate() override;

    // Creates the control (with `make` when given) and lays its editors out; InitProperties
    // for a new one.
    void Start(Vornel::OstrelField::Start start, const Vornel::OstrelField::ControlMaker& make);

    [[nodiscard]] Ostrel& Control() const { return *m_control; }
    [[nodiscard]] QuickTextEditor& Editor(EditorId id) const {
        return static_cast<QuickTextEditor&>(m_control->GetEditor(id));
    }
    // Runs a property write from QML: a runtime error is reported, not thrown.
    template <class Step>
    void Write(Step&& write);
    // A published property through the property table, as dispatch reads and writes it (the
    // table's coercions and checks, its runtime errors reported); a read that fails gives 0 or
    // an empty text.
    [[nodiscard]] std::int32_t ReadLong(MemberId id);
    [[nodiscard]] bool ReadBoolean(MemberId id);
    [[nodiscard]] QString ReadText(MemberId id);
    void Put(MemberId id, const Variant& value);
    [[nodiscard]] QuickTextEditor& ShownEditor() const;
    // Which editor item shows, on top of the others: done when the event loop turns after a
    // change, or at once here.
    void UpdateEditorItems();
    void UpdateUnits();
    void TakeItemEnabled();

    // ---- Container ----------------------------------------------------------------------------
    [[nodiscard]] std::unique_ptr<TextEditor> CreateEditor(EditorId id, const EditorDesign& design,
                                                           EditorListener& listener) override;
    void RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) override;
    void PropertyChanged(MemberId member) override;
    [[nodiscard]] bool GetUserMode() const override { return m_userMode; }
    [[nodiscard]] std::shared_ptr<Font> GetAmbientFont() const override { return m_ambientFont; }
    [[nodiscard]] Locale GetLocale() const override;
    [[nodiscard]] std::optional<Text> GetExtenderName() const override;
    [[nodiscard]] Text GetExtenderToolTipText() const override;
    [[nodiscard]] Size GetInnerSize() const override { return m_innerSize; }
    void ShowAboutBox() override;
    void MoveFocus(EditorId id) override;
    [[nodiscard]] Clipboard& GetClipboard() override;
    [[nodiscard]] const SettingsStore& GetSettingsStore() const override;

    // ---- EditorHost ---------------------------------------------------------------------------
    [[nodiscard]] QQuickItem& GetSurface() override { return q; }
    [[nodiscard]] QQmlEngine* GetEngine() override;
    [[nodiscard]] Ostrel& GetControl() override { return *m_control; }
    [[nodiscard]] EditorListener& GetListener() override { return *m_listener; }
    [[nodiscard]] std::shared_ptr<Font> GetNewEditorFont() override { return m_ambientFont; }
    [[nodiscard]] qt::Units GetUnits() const override;
    void OnEditorVisibilityChanged() override;
    void DescribeItem(QuickTextEditor& editor) override;
    void ReportError(const RuntimeError& error) override;
    void BeforeNotification() override { ++m_userInput; }
    void AfterNotification() override;
    void OnEditorLeft() override;
    void OnEditorImplicitSize(QQuickItem& item) override;

    void UpdateAccessibleTexts();

    Vornel::OstrelField& q;
    QQmlEngine* m_engine;
    Size m_innerSize{5160, 1200};  // the design size
    FieldObserver* m_observer = nullptr;
    const SettingsStore* m_settings = nullptr;  // null: the widgets' default store
    int m_errorNumber = 0;
    QString m_errorDescription;
    QString m_refusal;  // the message of the key refused last, until the text changes
    QString m_hostToolTip;
    std::int64_t m_announcedConvValue = 0;
    std::shared_ptr<Ostrel> m_madeControl;
    std::optional<Ostrel> m_ownControl;
    Ostrel* m_control = nullptr;
    EditorListener* m_listener = nullptr;
    std::shared_ptr<Font> m_ambientFont;
    Vornel::OstrelFieldEvent m_event;
    // How deep the user's own input is being handled: a change of the text then is the user's
    // edit, announced once with textEdited after it (m_edited). A write of the program counts
    // none.
    std::uint16_t m_userInput = 0;
    bool m_edited = false;
    // A QML field's implicit size is its editor's; a C++ host's starts at the design size.
    bool m_followsEditorSize = false;
    bool m_userMode = true;
    bool m_updateQueued = false;
    bool m_syncing = false;
    bool m_started = false;

private:
    void EmitNotify(MemberId id);
    void SyncItemEnabled();
    void SyncItemCursor();
    [[nodiscard]] Variant Read(MemberId id);
    template <class Signal>
    void EmitWithEvent(Signal signal, const EventRow& row, std::span<Variant> args);
};

template <class Step>
void OstrelFieldPrivate::Write(Step&& write) {
    // A property write from QML has no caller that could take an exception (QML would turn it
    // into an engine error): this is the boundary where it becomes a report. It is the
    // program's write, also from a handler run by the user's key.
    const std::uint16_t userInput = std::exchange(m_userInput, 0);
    try {
        write(*m_control);
    } catch (const RuntimeError& error) {
        ReportError(error);
    }
    m_userInput = userInput;
}

}  // namespace vornel::quick
