// The gallery's live event log: what each control tells its host, one line per item, in the
// forms vornel-host prints (`event KeyPress 49`, `event ValidateError "UnAuthorized Char"`,
// `changed Text`), after the control's name.
#pragma once

#include <QStringList>
#include <QWidget>

#include "qt/container_observer.h"

class QCheckBox;
class QPlainTextEdit;

namespace vornel::gallery {

class EventLog final : public QWidget, public qt::ContainerObserver {
    Q_OBJECT

public:
    explicit EventLog(QWidget* parent = nullptr);

    // The log becomes `widget`'s observer.
    void Watch(Vornel::OstrelWidget& widget);

    // Every line logged so far (also those the view has scrolled away), without the name.
    [[nodiscard]] const QStringList& GetLines() const { return m_lines; }
    [[nodiscard]] int GetRefusalCount() const { return m_refusals; }

Q_SIGNALS:
    // A control refused a key (ValidateError), with its message.
    void refused(const QString& control, const QString& message);

private:
    // ContainerObserver
    void OnEvent(Vornel::OstrelWidget& widget, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override;
    void OnPropertyChanged(Vornel::OstrelWidget& widget, MemberId member) override;
    void OnError(Vornel::OstrelWidget& widget, const RuntimeError& error) override;
    bool OnAboutBox(Vornel::OstrelWidget& widget, QDialog& dialog) override;

    enum class Kind : std::uint8_t { kEvent, kChange, kRefusal, kError };
    void Append(const Vornel::OstrelWidget& widget, const QString& line, Kind kind);

    QPlainTextEdit* m_view;
    QCheckBox* m_showChanges;
    QCheckBox* m_showMouseMoves;
    QStringList m_lines;
    int m_refusals = 0;
};

}  // namespace vornel::gallery
