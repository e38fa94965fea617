// The gallery's window: one OstrelWidget for each kind of entry, with the pickers that go with
// them, a live event log, a run/design mode switch and a property panel.
#pragma once

#include <QMainWindow>
#include <QString>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace Vornel {
class OstrelWidget;
}

namespace vornel::gallery {

class EventLog;
class PropertyPanel;

class GalleryWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);
    ~GalleryWindow() override;

    // The fields, in the order they are shown: Name (Alpha with AuthorizedChars), Notes
    // (multi-line Alpha), Quantity (Numeric), Due (Date), Amount (Currency).
    [[nodiscard]] const std::vector<Vornel::OstrelWidget*>& GetFields() const { return m_fields; }
    // The field with that object name; null for none.
    [[nodiscard]] Vornel::OstrelWidget* FindField(const QString& name) const;

    [[nodiscard]] QComboBox& GetDatePatterns() const { return *m_datePatterns; }
    [[nodiscard]] QComboBox& GetMoneyRefPicker() const { return *m_moneyRef; }
    [[nodiscard]] QComboBox& GetMoneyTargetPicker() const { return *m_moneyTarget; }
    [[nodiscard]] PropertyPanel& GetPropertyPanel() const { return *m_properties; }
    [[nodiscard]] EventLog& GetEventLog() const { return *m_log; }
    // The message shown beside `field` for the key it refused last, without its mark; empty
    // when it shows none.
    [[nodiscard]] QString GetRefusalNote(const Vornel::OstrelWidget& field) const;
    // What the Amount field's conversion shows: its converted amount and tooltip.
    [[nodiscard]] QString GetConversionText() const;

    // Run mode (the default) or design mode for every field, as the mode switch sets it.
    void SetDesignMode(bool design);

Q_SIGNALS:
    // The window is about to close (the user closed it, or chose Quit).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    QWidget* BuildHeader();
    QWidget* BuildFields();
    QWidget* BuildLog();
    QWidget* BuildTips();
    Vornel::OstrelWidget* AddField(const QString& name);
    // The Amount field converted, or its currencies changed.
    void ShowConversion();
    // A picker changed a setting the shown value depends on: the value is written again, as a
    // host assigns Text to itself, so that it is formatted and converted at once.
    void Reformat(Vornel::OstrelWidget& field);

    std::vector<Vornel::OstrelWidget*> m_fields;
    Vornel::OstrelWidget* m_amount = nullptr;
    Vornel::OstrelWidget* m_due = nullptr;
    QComboBox* m_datePatterns = nullptr;
    QComboBox* m_moneyRef = nullptr;
    QComboBox* m_moneyTarget = nullptr;
    QLabel* m_conversion = nullptr;
    QButtonGroup* m_mode = nullptr;
    EventLog* m_log = nullptr;
    PropertyPanel* m_properties = nullptr;
};

}  // namespace vornel::gallery
