/*
 * Builds a window that shows one text control set up as five different fields, beside a live log
 * of what they report. The constructor makes the log, the fields and the parts around them in an
 * order that matters, because later parts use pointers set by earlier ones. After that signals do
 * the work: a refused key is explained beside its field and in the status bar, the pickers change
 * the date and amount fields and have their text set again, and the mode buttons switch every
 * field. The fields are kept in m_fields in order of creation, which lookup, mode switch, about
 * box and destructor share.
 */
#include "vornel-gallery/gallery_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "control/keystroke_filter.h"
#include "currency/currency_table.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"
#include "vornel-gallery/event_log.h"
#include "vornel-gallery/property_panel.h"
#include "vornel-gallery/session.h"

namespace vornel::gallery {
namespace {

using Vornel::OstrelWidget;

// Letters of the 8-bit character set, blanks, hyphens and apostrophes: what a person's name
// holds.
const QString kNameCharacters = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\u00c0\u00c1\u00c2\u00c4\u00c7\u00c8\u00c9\u00ca\u00cb\u00ce\u00cf\u00d4\u00d6\u00d9"
    "\u00db\u00dc\u00df\u00e0\u00e1\u00e2\u00e4\u00e7\u00e8\u00e9\u00ea\u00eb\u00ee\u00ef"
    "\u00f1\u00f4\u00f6\u00f9\u00fb\u00fc -'");

// The patterns the property page offers.
const char* const kDatePatterns[] = {"dd/mm/yy", "dd/mm/yyyy", "dd/mmm/yy", "dd/mmm/yyyy",
                                     "ddd/mmm/yyyy"};

// A field's caption: its name, and under it what kind of entry it is (a line each).
QLabel* Caption(const QString& name, const QStringList& kind, QWidget* parent) {
    QStringList lines;
    // The label shows rich text, so each line is escaped by itself and the break tags are put in
    // afterwards; escaping the joined string would show the tags as text.
    for (const QString& line : kind) {
        lines << line.toHtmlEscaped();
    }
    auto* label = new QLabel(
        QStringLiteral("<b>%1</b><br><span style='color:#6a737d; font-size:small'>%2</span>")
            .arg(name.toHtmlEscaped(), lines.join(QStringLiteral("<br>"))),
        parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The mark a refused key leaves beside its field, before the control's message.
const QString kRefusalMark = QStringLiteral("\u2716 ");

// The link between a field and its note: RefusalNote gives the label this name and GetRefusalNote
// searches for it, so field names must differ. "Due" gives "DueRefusal".
QString RefusalNoteName(const OstrelWidget& field) {
    return field.objectName() + QStringLiteral("Refusal");
}

// The widest text a refusal note shows: the mark and the longest of the control's messages.
int RefusalNoteWidth(const QFontMetrics& metrics) {
    int widest = 0;
    for (const TextView message :
         {keystroke::kInvalidChar, keystroke::kUnauthorizedChar, keystroke::kUnauthorizedInNumbers,
          keystroke::kSignNotFirst, keystroke::kPointNotAlone, keystroke::kUnauthorizedInDates}) {
        widest = std::max(widest, metrics.horizontalAdvance(qt::ToQString(message)));
    }
    return metrics.horizontalAdvance(kRefusalMark) + widest;
}

// Beside a field, the key it refused last: a mark and the control's message, until the field
// takes a key again. The status bar and the log say it too; this is where the eye is.
QLabel* RefusalNote(OstrelWidget& field, QWidget* parent) {
    auto* note = new QLabel(parent);
    note->setObjectName(RefusalNoteName(field));
    note->setStyleSheet(QStringLiteral("color: #b01c1c;"));
    // Room for the longest message is reserved from the start, so the grid does not shift when a
    // message appears or goes.
    note->setMinimumWidth(RefusalNoteWidth(note->fontMetrics()));
    // The note is the context object of both connections, so they end with it and neither lambda
    // can run on a deleted label.
    QObject::connect(&field, &OstrelWidget::validateError, note,
                     [note](const QString& message) { note->setText(kRefusalMark + message); });
    QObject::connect(&field, &OstrelWidget::keyPress, note, [note] { note->clear(); });
    return note;
}

// Items are added in the order of kCurrencies, so an item's index is its row in that table.
// BuildFields casts between this index and the control's Money values, which therefore have to
// follow the same order. A blank or sorted entry added here would shift every currency after it.
QComboBox* CurrencyPicker(int current, const QString& name, QWidget* parent) {
    auto* picker = new QComboBox(parent);
    for (const CurrencyRow& row : kCurrencies) {
        picker->addItem(qt::ToQString(row.code));
    }
    picker->setCurrentIndex(current);
    picker->setAccessibleName(name);
    return picker;
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Vornel gallery"));
    auto* central = new QWidget(this);
    // Has no parent yet. Adding it to the central widget's layout below also moves the group
    // boxes, created as children of the window, under the central widget.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    QWidget* log = BuildLog();  // first: the fields report to it from their start
    auto* left = new QVBoxLayout;
    left->addWidget(BuildFields());
    // Comes after BuildFields, which fills m_fields.
    m_properties = new PropertyPanel(m_fields, central);
    left->addWidget(m_properties);
    left->addWidget(BuildTips());
    left->addStretch();
    columns->addLayout(left, 0);
    // The log is built first but stands on the right; its stretch of 1 against the left column's 0
    // gives it the spare width.
    columns->addWidget(log, 1);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(BuildHeader());
    layout->addLayout(columns, 1);
    setCentralWidget(central);
    BuildMenu();

    statusBar()->showMessage(tr("Type into the fields; refused keys are explained here."));
    connect(m_log, &EventLog::refused, this,
            [this](const QString& control, const QString& message) {
                statusBar()->showMessage(tr("%1 refused a key: %2").arg(control, message));
            });
    // The tooltip part of the conversion line has no change signal connected here, so the line is
    // read afresh whenever the focus moves anywhere in the application.
    connect(qApp, &QApplication::focusChanged, this, [this] { ShowConversion(); });
    resize(1260, 660);
}

GalleryWindow::~GalleryWindow() {
    // The log goes before the fields it observes.
    for (OstrelWidget* field : m_fields) {
        // Child widgets are deleted by the base class destructors, after this body, so the fields
        // still exist here. Once detached, a field that reports something during its own
        // destruction no longer calls into a deleted log.
        field->setObserver(nullptr);
    }
}

// Compares object names, not the translated captions: the due date field is found as "Due". The
// comparison is case-sensitive, and the result is null when no field matches.
OstrelWidget* GalleryWindow::FindField(const QString& name) const {
    for (OstrelWidget* field : m_fields) {
        if (field->objectName() == name) {
            return field;
        }
    }
    return nullptr;
}

void GalleryWindow::closeEvent(QCloseEvent* event) {
    // Sent before the base class handles the event, so directly connected slots run before the
    // window is hidden.
    emit closing();
    QMainWindow::closeEvent(event);
}

void GalleryWindow::BuildMenu() {
    QMenu* gallery = menuBar()->addMenu(tr("&Gallery"));
    QAction* play = gallery->addAction(tr("&Play the demonstration"));
    connect(play, &QAction::triggered, this, [this] { PlayDemonstration(*this, 40); });
    QAction* screenshot = gallery->addAction(tr("&Save a screenshot"));
    connect(screenshot, &QAction::triggered, this, [this] {
        const QString path = QStringLiteral("gallery.png");
        statusBar()->showMessage(SaveScreenshot(*this, path) ? tr("Wrote %1").arg(path)
                                                             : tr("Could not write %1").arg(path));
    });
    gallery->addSeparator();
    QAction* quit = gallery->addAction(tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    // Closes the window instead of quitting the application directly, so that closeEvent runs and
    // the closing signal is sent.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("&About the control"));
    // The box is the control's own, so the first field stands for all of them. This needs at least
    // one field, which BuildFields has added before the menu can be used.
    connect(about, &QAction::triggered, this, [this] { m_fields.front()->showAboutBox(); });
}

QWidget* GalleryWindow::BuildHeader() {
    auto* header = new QWidget(this);
    auto* title = new QLabel(tr("Typed text boxes"), header);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(
        tr("Each field judges every key by its kind of entry and shows its value formatted "
           "when you leave it."),
        header);
    subtitle->setStyleSheet(QStringLiteral("color: #57606a;"));

    m_mode = new QButtonGroup(header);
    auto* run = new QToolButton(header);
    auto* design = new QToolButton(header);
    run->setText(tr("Run"));
    design->setText(tr("Design"));
    for (QToolButton* button : {run, design}) {
        button->setCheckable(true);
        button->setMinimumWidth(70);
    }
    // Only marks the button; it is done before the group is connected, and the fields are left in
    // the mode they start with.
    run->setChecked(true);
    run->setToolTip(tr("Run time: numbers and amounts are typed into their right-aligned editor"));
    design->setToolTip(tr("Design time: every field shows its text editor, as in a form designer"));
    // The ids are a contract with SetDesignMode, which looks up button 1 for design and 0 for run.
    // The group is exclusive by default, so checking one button releases the other.
    m_mode->addButton(run, 0);
    m_mode->addButton(design, 1);
    // idClicked answers clicks and not setChecked, so SetDesignMode can check a button without
    // being called again.
    connect(m_mode, &QButtonGroup::idClicked, this, [this](int id) { SetDesignMode(id == 1); });

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(title);
    text->addWidget(subtitle);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addLayout(text, 1);
    layout->addWidget(new QLabel(tr("Mode"), header));
    layout->addWidget(run);
    layout->addWidget(design);
    return header;
}

// Adds a field to the log and to m_fields before the caller sets any property, so the log is
// already its observer during the setup. m_log must exist by then. The window owns the field as
// its Qt parent; m_fields only refers to it.
OstrelWidget* GalleryWindow::AddField(const QString& name) {
    auto* field = new OstrelWidget(name, this);
    m_log->Watch(*field);
    m_fields.push_back(field);
    return field;
}

QWidget* GalleryWindow::BuildFields() {
    auto* box = new QGroupBox(tr("Fields"), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(1, 250);
    grid->setColumnStretch(1, 1);
    // Measured on a temporary line edit, so that one-line fields are as tall as the current
    // style's own.
    const int lineHeight = QLineEdit().sizeHint().height();
    int row = 0;
    const auto addRow = [&](OstrelWidget* field, const QString& caption, const QStringList& kind,
                            int lines, QWidget* extra) {
        // A line edit's height includes its frame and margins, so several lines take three
        // quarters of it each. With a line height of 24, three lines give 24 * 3 * 3 / 4 = 54;
        // multiplying first leaves the rounding down to the end.
        field->setFixedHeight(lines == 1 ? lineHeight : lineHeight * lines * 3 / 4);
        field->setMinimumWidth(240);
        grid->addWidget(Caption(caption, kind, box), row, 0);
        grid->addWidget(field, row, 1);  // framed by the style, as a QLineEdit
        // The note right beside the field, or beside the pickers that go with it.
        QLabel* note = RefusalNote(*field, box);
        if (extra != nullptr) {
            grid->addWidget(extra, row, 2);
            grid->addWidget(note, row, 3);
        } else {
            // Spans both the picker column and the note column, so the note starts right beside
            // the field and its minimum width does not fall on the picker column alone.
            grid->addWidget(note, row, 2, 1, 2);
        }
        ++row;
    };

    OstrelWidget* name = AddField(QStringLiteral("Name"));
    name->setAuthorizedChars(kNameCharacters);
    name->setText(QString());
    addRow(name, tr("Name"), {tr("Alpha, letters only")}, 1, nullptr);

    OstrelWidget* notes = AddField(QStringLiteral("Notes"));
    notes->setMultiligne(true);
    notes->setText(QString());
    addRow(notes, tr("Notes"), {tr("Alpha, several lines;"), tr("Ctrl+Enter starts a new line")}, 3,
           nullptr);

    OstrelWidget* quantity = AddField(QStringLiteral("Quantity"));
    quantity->setInputType(OstrelWidget::InputType::ebNumeric);
    quantity->setIntegers(6);
    quantity->setDecimals(2);
    quantity->setSigned(OstrelWidget::SignedConstants::ebYes);
    quantity->setText(QString());
    addRow(quantity, tr("Quantity"), {tr("Numeric, signed, 2 decimals")}, 1, nullptr);

    m_due = AddField(QStringLiteral("Due"));
    m_due->setInputType(OstrelWidget::InputType::ebDate);
    m_due->setText(QString());
    m_datePatterns = new QComboBox(box);
    for (const char* pattern : kDatePatterns) {
        m_datePatterns->addItem(QString::fromLatin1(pattern));
    }
    m_datePatterns->setAccessibleName(tr("Date pattern"));
    m_datePatterns->setToolTip(tr("The pattern the date is shown in (OutputFormat)"));
    // Connected only after the patterns are in: adding the first item to an empty combo box
    // selects it, which would already run this handler. As it is, the field keeps its own pattern
    // until the selection changes.
    connect(m_datePatterns, &QComboBox::currentTextChanged, this, [this](const QString& pattern) {
        m_due->setOutputFormat(pattern);
        Reformat(*m_due);
    });
    addRow(m_due, tr("Due date"), {tr("Date, typed as digits")}, 1, m_datePatterns);

    m_amount = AddField(QStringLiteral("Amount"));
    m_amount->setInputType(OstrelWidget::InputType::ebCurrency);
    m_amount->setText(QString());
    // Both pickers start from the field's own currencies, so they agree with it before any signal
    // is connected.
    m_moneyRef = CurrencyPicker(static_cast<int>(m_amount->moneyRef()), tr("From currency"), box);
    m_moneyTarget =
        CurrencyPicker(static_cast<int>(m_amount->moneyTarget()), tr("To currency"), box);
    auto* pickers = new QWidget(box);
    auto* pickersLayout = new QHBoxLayout(pickers);
    pickersLayout->setContentsMargins(0, 0, 0, 0);
    pickersLayout->addWidget(m_moneyRef);
    pickersLayout->addWidget(new QLabel(QStringLiteral("\u2192"), pickers));
    pickersLayout->addWidget(m_moneyTarget);
    connect(m_moneyRef, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_amount->setMoneyRef(static_cast<OstrelWidget::Money>(index));
        Reformat(*m_amount);
    });
    connect(m_moneyTarget, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_amount->setMoneyTarget(static_cast<OstrelWidget::Money>(index));
        Reformat(*m_amount);
    });
    addRow(m_amount, tr("Amount"), {tr("Currency, converted on leaving")}, 1, pickers);

    m_conversion = new QLabel(box);
    m_conversion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Each addRow call has moved row on by one, so after the five fields in rows 0 to 4 this is
    // row 5. The label spans the field, picker and note columns.
    grid->addWidget(m_conversion, row, 1, 1, 3);
    connect(m_amount, &OstrelWidget::convValueChanged, this, [this] { ShowConversion(); });
    // Fills the label for the first time, without waiting for a change of the converted value.
    ShowConversion();
    return box;
}

// The steps quote captions and settings from BuildFields and have to change with them: 12,5
// becomes 12.50 because Quantity has two decimals, and "Due date" is the caption of the field
// named Due.
QWidget* GalleryWindow::BuildTips() {
    auto* box = new QGroupBox(tr("Try this"), this);
    auto* tips = new QLabel(
        tr("<ul style='margin-left:-20px'>"
           "<li>Type a digit into <b>Name</b>: the field refuses it and says why beside "
           "it.</li>"
           "<li>In <b>Notes</b>, <b>Ctrl+Enter</b> starts a new line.</li>"
           "<li>Type <b>12,5</b> into <b>Quantity</b> and leave it: it shows 12.50.</li>"
           "<li>Type <b>251203</b> into <b>Due date</b>, then pick another pattern.</li>"
           "<li><b>Ctrl+Z</b> and <b>Ctrl+Y</b> undo and redo your typing, also after you "
           "left the field; the editors' menu has them too.</li>"
           "<li><b>Design</b> shows every field as a form designer does.</li></ul>"),
        box);
    tips->setWordWrap(true);
    tips->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(tips);
    return box;
}

QWidget* GalleryWindow::BuildLog() {
    auto* box = new QGroupBox(tr("Events, as the host sees them"), this);
    m_log = new EventLog(box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_log);
    return box;
}

// The search goes through all descendants, since the notes sit inside the group box. The two
// characters of the mark are cut off, so only the control's message is returned. A cleared note
// and a field without a note both give an empty string.
QString GalleryWindow::GetRefusalNote(const OstrelWidget& field) const {
    const auto* note = findChild<QLabel*>(RefusalNoteName(field));
    return note != nullptr ? note->text().mid(kRefusalMark.size()) : QString();
}

QString GalleryWindow::GetConversionText() const {
    return m_conversion->text();
}

void GalleryWindow::ShowConversion() {
    // Does nothing until the amount field and the label both exist. The target picker needs no
    // check of its own, because BuildFields creates it before the label.
    if (m_amount == nullptr || m_conversion == nullptr) {
        return;
    }
    const QString target = m_moneyTarget->currentText();
    const QString tip = qt::ToQString(m_amount->editor(2).GetToolTipText());
    // The value is written with two decimals in the field's own locale, so 12.5 reads 12.50 or
    // 12,50 depending on its separator.
    QString text = tr("Converted: %1 %2")
                       .arg(m_amount->locale().toString(m_amount->convValue(), 'f', 2), target);
    if (!tip.isEmpty()) {
        text += QStringLiteral("    ") + tr("Tooltip: %1").arg(tip);
    }
    m_conversion->setText(text);
}

// Assigns the field its own text again, so that a pattern or currency just changed is applied to
// what it already holds. The conversion line is refreshed explicitly, since the converted value
// may stay the same and then nothing else would prompt it.
void GalleryWindow::Reformat(OstrelWidget& field) {
    field.setText(field.text());
    ShowConversion();
}

void GalleryWindow::SetDesignMode(bool design) {
    // Keeps the header in step when the mode is set from code and not by a click; after a click
    // the button is checked already.
    if (QAbstractButton* button = m_mode->button(design ? 1 : 0)) {
        button->setChecked(true);
    }
    for (OstrelWidget* field : m_fields) {
        // Has to come before the kind of entry is assigned again, or the editor would be chosen by
        // the mode being left.
        field->setUserMode(!design);
        // The control chooses its shown editor when its kind of entry is assigned.
        field->setInputType(field->inputType());
    }
}

}  // namespace vornel::gallery
