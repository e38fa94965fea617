/*
 * Carries out one read or write of a named property on a chosen control and reports the outcome in
 * a single label. Both buttons and the Return key end up in Get or Let, which look up the control
 * and the typed name, pass the request to library::Invoke with the control's locale, and hand the
 * outcome to Show. The label is the only store of the result, so the text returned to a caller is
 * what the user reads. Choose only fills the inputs; a call to Get or Let has to follow it.
 */
#include "vornel-gallery/property_panel.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "control/property_table.h"
#include "library/dispatch.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"
#include "vornel-host/lexer.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::gallery {
namespace {

// Only the decimal sign is taken from the widget: a comma stays a comma, and whatever else the
// locale uses becomes a point.
[[nodiscard]] Locale LocaleOf(const QWidget& widget) {
    return Locale{widget.locale().decimalPoint() == QStringLiteral(",") ? u',' : u'.'};
}

// The description is substituted last, so a `%1` inside it stays literal text.
[[nodiscard]] QString ErrorLine(const RuntimeError& error) {
    return QStringLiteral("error %1 %2")
        .arg(error.GetNumber())
        .arg(QString::fromStdString(host::QuoteText(Utf8ToText(error.what()))));
}

}  // namespace

PropertyPanel::PropertyPanel(std::vector<Vornel::OstrelWidget*> controls, QWidget* parent)
    : QGroupBox(tr("Properties, by name"), parent),
      m_controls(std::move(controls)),
      m_control(new QComboBox(this)),
      m_property(new QComboBox(this)),
      m_value(new QLineEdit(this)),
      m_result(new QLabel(this)) {
    // Items go in with the order of m_controls, because Current uses the picker's index as an
    // index into that vector. Sorting the picker would pair names with the wrong controls.
    for (const Vornel::OstrelWidget* control : m_controls) {
        m_control->addItem(control->objectName());
    }
    // Editable, so that a name can be typed as well as picked; NoInsert keeps typed names from
    // being added to the list on Return.
    m_property->setEditable(true);
    m_property->setInsertPolicy(QComboBox::NoInsert);
    for (const MemberRow& row : Members()) {
        if (!row.IsMethod()) {
            m_property->addItem(qt::ToQString(row.name));
        }
    }
    // The combo box has a completer only while it is editable, so this has to come after
    // setEditable(true).
    m_property->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_property->setAccessibleName(tr("Property name"));
    m_control->setAccessibleName(tr("Control"));
    m_value->setPlaceholderText(tr("a value as scripts write it: \"12,5\", 3, True"));
    m_value->setAccessibleName(tr("Value"));
    m_value->setClearButtonEnabled(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for one line is reserved while the label is still empty.
    m_result->setMinimumHeight(m_result->fontMetrics().height() + 6);

    auto* get = new QPushButton(tr("Get"), this);
    auto* let = new QPushButton(tr("Let"), this);
    get->setToolTip(tr("Reads the property"));
    let->setToolTip(tr("Assigns the value to the property"));
    connect(get, &QPushButton::clicked, this, [this] { Get(); });
    connect(let, &QPushButton::clicked, this, [this] { Let(); });
    connect(m_value, &QLineEdit::returnPressed, this, [this] { Let(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Control"), this), 0, 0);
    layout->addWidget(m_control, 0, 1);
    layout->addWidget(new QLabel(tr("Property"), this), 0, 2);
    layout->addWidget(m_property, 0, 3);
    layout->addWidget(get, 0, 4);
    layout->addWidget(new QLabel(tr("Value"), this), 1, 0);
    layout->addWidget(m_value, 1, 1, 1, 3);
    layout->addWidget(let, 1, 4);
    layout->addWidget(m_result, 2, 0, 1, 5);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
}

// An unknown control name gives index -1, which clears the selection, and Get and Let then report
// a failure. The property text is accepted as it is and checked only on use. Leaving out `value`
// empties the value field.
void PropertyPanel::Choose(const QString& control, const QString& property, const QString& value) {
    m_control->setCurrentIndex(m_control->findText(control));
    m_property->setCurrentText(property);
    m_value->setText(value);
}

// The index is -1 when nothing is selected, so it is tested before the cast would turn it into a
// huge position.
Vornel::OstrelWidget* PropertyPanel::Current() const {
    const int index = m_control->currentIndex();
    return index < 0 ? nullptr : m_controls[static_cast<std::size_t>(index)];
}

QString PropertyPanel::Get() {
    Vornel::OstrelWidget* control = Current();
    const MemberRow* member = FindMember(qt::ToText(m_property->currentText().trimmed()));
    if (control == nullptr || member == nullptr) {
        Show(tr("no property named %1").arg(m_property->currentText()), true);
        return GetResult();
    }
    // A read passes no arguments. A RuntimeError ends as a result line here, since an exception
    // must not escape into Qt's event handling.
    try {
        const Variant value =
            library::Invoke(control->control(), *member, Access::kGet, {}, LocaleOf(*control));
        Show(QStringLiteral("= ") + QString::fromStdString(host::FormatTyped(value)), false);
    } catch (const RuntimeError& error) {
        Show(ErrorLine(error), true);
    }
    return GetResult();
}

// Parses the value before touching the control, so text that cannot be read leaves the property as
// it was.
QString PropertyPanel::Let() {
    Vornel::OstrelWidget* control = Current();
    const MemberRow* member = FindMember(qt::ToText(m_property->currentText().trimmed()));
    if (control == nullptr || member == nullptr) {
        Show(tr("no property named %1").arg(m_property->currentText()), true);
        return GetResult();
    }
    const std::string text = m_value->text().toStdString();
    host::LineLexer lexer(text);
    const std::optional<Variant> value = host::ReadValue(lexer);
    // The value must be the whole text: with `3 4` the 3 is read, the end is not reached and
    // nothing is assigned. The fixed message serves when the lexer has recorded no error of its
    // own.
    if (!value || !lexer.ExpectEnd()) {
        Show(QString::fromStdString(lexer.GetError().value_or("not a value")), true);
        return GetResult();
    }
    try {
        // An object (a font, a picture) is assigned by reference, as a script's `set` does.
        const Access access =
            value->GetType() == VariantType::kObject ? Access::kSet : Access::kLet;
        (void)library::Invoke(control->control(), *member, access, std::span(&*value, 1),
                              LocaleOf(*control));
        // The name shown comes from the table row, not from the typed text.
        Show(tr("%1 assigned").arg(qt::ToQString(member->name)), false);
    } catch (const RuntimeError& error) {
        Show(ErrorLine(error), true);
    }
    return GetResult();
}

QString PropertyPanel::GetResult() const {
    return m_result->text();
}

void PropertyPanel::Show(const QString& result, bool failed) {
    m_result->setText(result);
    m_result->setStyleSheet(failed ? QStringLiteral("color: #b01c1c;")
                                   : QStringLiteral("color: #1f6f2b;"));
}

}  // namespace vornel::gallery
