// The gallery's property panel: reads and writes any published property of one of its controls
// by name, through the dispatch interface, as a host script's `get` and `let` do.
#pragma once

#include <QGroupBox>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Vornel {
class OstrelWidget;
}

namespace vornel::gallery {

class PropertyPanel final : public QGroupBox {
    Q_OBJECT

public:
    // `controls` are the controls it offers, in that order; they outlive the panel.
    PropertyPanel(std::vector<Vornel::OstrelWidget*> controls, QWidget* parent = nullptr);

    // Chooses the control (by its name), the property and the value text, as the user would.
    void Choose(const QString& control, const QString& property, const QString& value = {});

    // What Get and Let do: the result line they show, `= TYPE VALUE` for a read, empty for a
    // write that succeeded, `error CODE "DESCRIPTION"` for a runtime error, or what is wrong
    // with the name or the value.
    QString Get();
    QString Let();

    [[nodiscard]] QString GetResult() const;
    [[nodiscard]] QLineEdit& GetValueEdit() const { return *m_value; }

private:
    [[nodiscard]] Vornel::OstrelWidget* Current() const;
    void Show(const QString& result, bool failed);

    std::vector<Vornel::OstrelWidget*> m_controls;
    QComboBox* m_control;
    QComboBox* m_property;
    QLineEdit* m_value;
    QLabel* m_result;
};

}  // namespace vornel::gallery
