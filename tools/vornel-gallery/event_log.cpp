/*
 * Shows what the watched widgets report as coloured lines in a read-only view, and keeps the same
 * lines as plain strings. Watch makes the log a widget's observer; from then on events, property
 * changes and errors arrive in the handlers, which build a line and pass it to Append. The two
 * check boxes filter before a line is made, so what they hold back reaches neither the view nor
 * the kept strings. A ValidateError event with a text as its first argument is also counted and
 * sent on as a signal.
 */
#include "vornel-gallery/event_log.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "control/event_table.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"
#include "vornel-host/printer.h"

namespace vornel::gallery {
namespace {

constexpr auto kMouseMove = static_cast<std::int32_t>(EventId::MouseMove);
constexpr auto kValidateError = static_cast<std::int32_t>(EventId::ValidateError);
// Lines the view keeps; the oldest go first.
constexpr int kViewLines = 2000;

}  // namespace

EventLog::EventLog(QWidget* parent)
    : QWidget(parent),
      m_view(new QPlainTextEdit(this)),
      m_showChanges(new QCheckBox(tr("Property changes"), this)),
      m_showMouseMoves(new QCheckBox(tr("Mouse moves"), this)) {
    m_view->setReadOnly(true);
    // Each logged line is one block, so this bounds the view only; m_lines keeps every line.
    m_view->setMaximumBlockCount(kViewLines);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_view->setAccessibleName(tr("Event log"));
    auto* clear = new QPushButton(tr("Clear"), this);
    // Empties the view alone: m_lines and the refusal count stay as they are.
    connect(clear, &QPushButton::clicked, m_view, &QPlainTextEdit::clear);

    auto* options = new QHBoxLayout;
    options->addWidget(m_showChanges);
    options->addWidget(m_showMouseMoves);
    options->addStretch();
    options->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addLayout(options);
}

void EventLog::Watch(Vornel::OstrelWidget& widget) {
    widget.setObserver(this);
}

void EventLog::OnEvent(Vornel::OstrelWidget& widget, std::int32_t dispId, TextView name,
                       std::span<Variant> args) {
    if (dispId == kMouseMove && !m_showMouseMoves->isChecked()) {
        return;
    }
    std::string line = "event " + TextToUtf8(name);
    for (const Variant& arg : args) {
        line += ' ';
        line += host::FormatValue(arg);
    }
    const bool refusal = dispId == kValidateError;
    Append(widget, QString::fromStdString(line), refusal ? Kind::kRefusal : Kind::kEvent);
    // The line is logged and the count raised before the signal goes out, so a directly connected
    // slot already finds this refusal in both.
    if (refusal && !args.empty()) {
        if (const Text* message = args[0].GetIf<Text>()) {
            ++m_refusals;
            emit refused(widget.objectName(), qt::ToQString(*message));
        }
    }
}

void EventLog::OnPropertyChanged(Vornel::OstrelWidget& widget, MemberId member) {
    if (m_showChanges->isChecked()) {
        Append(widget, QStringLiteral("changed ") + qt::ToQString(GetMember(member).name),
               Kind::kChange);
    }
}

void EventLog::OnError(Vornel::OstrelWidget& widget, const RuntimeError& error) {
    // The message is filled in by the last arg call, so a "%1" inside it is not taken for a
    // placeholder.
    Append(widget,
           QStringLiteral("error %1 %2")
               .arg(error.GetNumber())
               .arg(QString::fromStdString(host::QuoteText(Utf8ToText(error.what())))),
           Kind::kError);
}

bool EventLog::OnAboutBox(Vornel::OstrelWidget&, QDialog&) {
    return false;  // the user reads it
}

void EventLog::Append(const Vornel::OstrelWidget& widget, const QString& line, Kind kind) {
    m_lines.append(line);
    QTextCharFormat format;
    switch (kind) {
        case Kind::kEvent:
            format.setForeground(QColor(0x1f, 0x23, 0x28));
            break;
        case Kind::kChange:
            format.setForeground(QColor(0x6a, 0x73, 0x7d));  // muted
            break;
        case Kind::kRefusal:
            format.setForeground(QColor(0xb0, 0x1c, 0x1c));  // stands out
            format.setFontWeight(QFont::Bold);
            break;
        case Kind::kError:
            format.setForeground(QColor(0x8a, 0x4b, 0x00));
            break;
    }
    QTextCharFormat nameFormat = format;
    nameFormat.setForeground(QColor(0x0b, 0x5c, 0xad));
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one empty block. The first line, also after Clear, goes into
    // that block; inserting another would leave a blank line on top.
    if (!m_view->document()->isEmpty()) {
        cursor.insertBlock();
    }
    // Pads short names to ten characters, which line up in the fixed font: "Quantity" gets two
    // blanks. A longer name is not cut.
    cursor.insertText(widget.objectName().leftJustified(10), nameFormat);
    cursor.insertText(line, format);
    // The text went in through a separate cursor, which leaves the view's own cursor and scroll
    // position to themselves, so the newest line has to be scrolled to here.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
}

}  // namespace vornel::gallery
