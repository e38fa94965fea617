// The design-time views on real widgets: the property page "Text" in its dialog, loaded from and
// applied to a real OstrelWidget, the about box, and the desktop's link handler.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "control/ostrel.h"
#include "platform/shell.h"
#include "qt/about_box.h"
#include "qt/desktop_shell.h"
#include "qt/ostrel_widget.h"
#include "qt/text_page_dialog.h"
#include "qt/text_page_view.h"

namespace vornel::qt::testing {

using design::PageControl;
using C = PageControl;
using Vornel::OstrelWidget;

// Checks that the design-time views and the objects behind them stay in step. For the property
// page, a test sets up a control, lets TextPageDialog load it, acts on the widgets as a user
// would, and then looks at the widgets, the page model and, after Apply, the control. The about
// box runs against a shell that only records links, while the real desktop shell is tested through
// a URL handler of the application. Widget() finds a page control's widget and gives null when it
// is not a W; callers dereference the result unchecked, so W must be the right class.
template <class W>
W* Widget(const TextPageView& view, PageControl id) {
    return qobject_cast<W*>(view.GetWidget(id));
}

// Remembers the links it is given; takes them while it has a program.
class RecordingShell final : public Shell {
public:
    // The link is recorded even when the answer is false, so a test can tell a refused link from
    // one never sent.
    [[nodiscard]] bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return hasProgram;
    }
    // Holds copies, as the string_view need not stay valid after the call.
    std::vector<std::string> opened;
    bool hasProgram = true;
};

// Receives the links QDesktopServices hands to the application's own handler.
class LinkReceiver : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls the handler by its name with the URL, so this must stay a slot called
    // "handle" with one QUrl parameter.
    void handle(const QUrl& url) { urls.append(url); }
};

// ---- What a person would find cut ---------------------------------------------------------

// The rectangle a widget draws its text in, as its style gives it, and the texts it may show
// there: a combo shows any of its entries.
struct TextPlace {
    QRect rect;
    QStringList texts;
};

TextPlace PlaceOf(const QWidget& widget) {
    const QStyle& style = *widget.style();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const int margin = label->margin();
        return {label->contentsRect().adjusted(margin, margin, -margin, -margin), {label->text()}};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth =
            edit->hasFrame() ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect rect = style.subElementRect(QStyle::SE_LineEditContents, &option, edit)
                         .marginsRemoved(edit->textMargins());
        // A line edit keeps 2 pixels beside its text and 1 above and below.
        return {rect.adjusted(2, 1, -2, -1), {edit->text()}};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        QStringList texts{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
        const QRect field =
            style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return {field.adjusted(1, 0, -1, 0), texts};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return {style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box),
                {box->title()}};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        return {style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                {button->text()}};
    }
    return {};
}

// The controls of a design-time form: its named widgets (Qt's own parts are named "qt_...").
QList<QWidget*> ControlsOf(const QWidget& form) {
    QList<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) {
            controls << child;
        }
    }
    return controls;
}

QString Describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Where a control draws in its parent: a label its text, placed by its alignment; any other
// control its whole rectangle.
QRect DrawnPart(const QWidget& control) {
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (label == nullptr || label->frameShape() != QFrame::NoFrame) {
        return control.geometry();
    }
    const QFontMetrics metrics = label->fontMetrics();
    const QSize text(metrics.horizontalAdvance(label->text()), metrics.height());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text,
                               PlaceOf(*label).rect)
        .translated(label->pos());
}

// Everything of `form` that a person would see cut or run into something else: a text wider or
// taller than the place its control draws it in, a control that leaves its parent, a control
// over a frame's caption, two texts or controls side by side that overlap.
QStringList CutTexts(const QWidget& form) {
    QStringList faults;
    const QList<QWidget*> controls = ControlsOf(form);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        const TextPlace place = PlaceOf(*control);
        const QFontMetrics metrics = control->fontMetrics();
        for (const QString& text : place.texts) {
            const QSize size(metrics.horizontalAdvance(text), metrics.height());
            if (!text.isEmpty() &&
                (size.width() > place.rect.width() || size.height() > place.rect.height())) {
                faults << QStringLiteral("%1: \"%2\" needs %3x%4 pixels, has %5")
                              .arg(name, text)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(Describe(place.rect));
            }
        }
        const QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry())) {
            faults << QStringLiteral("%1 at %2 leaves %3")
                          .arg(name, Describe(control->geometry()), parent->objectName());
        }
        if (qobject_cast<const QGroupBox*>(parent) != nullptr &&
            control->geometry().intersects(PlaceOf(*parent).rect)) {
            faults << QStringLiteral("%1 covers the caption of %2").arg(name, parent->objectName());
        }
        for (QWidget* other : controls) {
            if (other->parentWidget() == parent && name < other->objectName() &&
                DrawnPart(*control).intersects(DrawnPart(*other))) {
                faults << QStringLiteral("%1 at %2 runs into %3 at %4")
                              .arg(name, Describe(DrawnPart(*control)), other->objectName(),
                                   Describe(DrawnPart(*other)));
            }
        }
    }
    return faults;
}

// The screen of the lowest density, or of the highest.
QScreen* ScreenOfDensity(bool highest) {
    QScreen* chosen = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (highest ? dpi > chosen->logicalDotsPerInchY() : dpi < chosen->logicalDotsPerInchY()) {
            chosen = screen;
        }
    }
    return chosen;
}

const design::ApplicationInfo kApp{u"Vornel", 1, 1, 4, u"A better textbox", u"", u""};
// The "&" and the space in the mail address are deliberate test data: the first must show
// unchanged in a label, the second must become %20 in the link.
const design::MakerInfo kMaker{u"Maker & Co", u"2 Road", u"12345 Town", u"Tel 1",
                               u"a b@maker.example"};

class DesignViewsTest : public QObject {
    Q_OBJECT

private:
    // Destroyed in cleanup, after the dialogs local to a test, which were given a pointer to its
    // control.
    std::unique_ptr<OstrelWidget> m_field;

    // A field at design time, as the page finds it on a form in a designer.
    Ostrel& Field() {
        // A second call in the same test would destroy the first field and leave the earlier
        // reference dangling.
        m_field = std::make_unique<OstrelWidget>(QStringLiteral("Field"), nullptr);
        m_field->setUserMode(false);
        return m_field->control();
    }
    static QPushButton* ApplyButton(const TextPageDialog& dialog) {
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
    }
    // setText alone does not emit textEdited, which Qt reserves for the user's typing, so the
    // signal is sent by hand.
    static void Edit(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // Likewise, activated reports only a choice by the user; setCurrentIndex does not emit it.
    static void Pick(QComboBox* combo, int position) {
        combo->setCurrentIndex(position);
        emit combo->activated(position);
    }

private slots:
    void cleanup() { m_field.reset(); }

    void controlsStandAtTheirPositionsWithTheirCaptionsAndLists() {
        design::TextPage page;
        TextPageView view(page);
        // Inside a frame, positions are the frame's own.
        QCOMPARE(view.GetWidget(C::cboSigned)->parentWidget(), view.GetWidget(C::Frame1));
        // Text boxes side by side share their top, as in the design; the page is fixed in size.
        QCOMPARE(view.GetWidget(C::txtIntegers)->y(), view.GetWidget(C::txtDecimals)->y());
        QCOMPARE(view.minimumSize(), view.maximumSize());

        QCOMPARE(Widget<QGroupBox>(view, C::Frame3)->title(), QStringLiteral("Date"));
        QCOMPARE(Widget<QLabel>(view, C::Label3)->text(), QStringLiteral("Formated Text"));
        QCOMPARE(Widget<QLabel>(view, C::lblAuthorizedChars)->text(),
                 QStringLiteral("AuthorizedChars:"));

        QComboBox* inputType = Widget<QComboBox>(view, C::cboInputType);
        QVERIFY(!inputType->isEditable());
        QCOMPARE(inputType->count(), 4);
        QCOMPARE(inputType->itemText(3), QStringLiteral("Currency"));
        QComboBox* isSigned = Widget<QComboBox>(view, C::cboSigned);
        QVERIFY(isSigned->isEditable());
        QCOMPARE(isSigned->currentText(), QStringLiteral("cboSigned"));
        QCOMPARE(isSigned->itemData(0).toInt(), -1);
        QComboBox* target = Widget<QComboBox>(view, C::cboMoneyTgt);
        QCOMPARE(target->count(), 16);
        QCOMPARE(target->itemText(8), QStringLiteral("GBP"));
        QCOMPARE(target->itemText(15), QStringLiteral("SEC"));
    }

    void showsALoadedControlAndEnablesApply() {
        Ostrel& control = Field();
        control.SetInputType(1);
        control.SetSigned(true);
        control.SetText(Variant(u"12,5"));
        // The constructor already loads the control, so everything set on it before this line is
        // what the page shows.
        TextPageDialog dialog({&control}, Locale{});
        const TextPageView& view = dialog.GetView();

        QCOMPARE(Widget<QComboBox>(view, C::cboInputType)->currentText(),
                 QStringLiteral("Numeric"));
        QCOMPARE(Widget<QComboBox>(view, C::cboSigned)->currentText(), QStringLiteral("Yes"));
        // Only what applies to the chosen kind is enabled: for Numeric that is Frame1, but neither
        // Frame2 nor the maximum length.
        QVERIFY(view.GetWidget(C::Frame1)->isEnabled());
        QVERIFY(!view.GetWidget(C::Frame2)->isEnabled());
        QVERIFY(!view.GetWidget(C::txtMaxLength)->isEnabled());
        // "12,5" went in with a decimal comma and comes out with a point and two decimals.
        QCOMPARE(Widget<QLabel>(view, C::txtFormatedText)->text(), QStringLiteral("12.50"));
        QVERIFY(ApplyButton(dialog)->isEnabled());
    }

    void theUsersEditsReachTheControl() {
        Ostrel& control = Field();
        TextPageDialog dialog({&control}, Locale{});
        dialog.show();
        const TextPageView& view = dialog.GetView();
        // A freshly loaded page has Apply enabled. Applying once turns it off, so that finding it
        // enabled further down proves that the edit did it.
        QVERIFY(dialog.Apply());
        QVERIFY(!ApplyButton(dialog)->isEnabled());

        // Choosing Date: its frame, and "0" in txtMaxLength.
        QComboBox* inputType = Widget<QComboBox>(view, C::cboInputType);
        Pick(inputType, 2);
        QVERIFY(view.GetWidget(C::Frame3)->isEnabled());
        QCOMPARE(Widget<QLineEdit>(view, C::txtMaxLength)->text(), QStringLiteral("0"));
        QVERIFY(ApplyButton(dialog)->isEnabled());

        // A typed pattern selects the entry equal to it.
        QLineEdit* pattern = Widget<QComboBox>(view, C::cboOutputFormat)->lineEdit();
        pattern->clear();
        QTest::keyClicks(pattern, "dd/mm/yyyy");
        // Asks the page model rather than the combo box, which shows that the typed text reached
        // the model and was matched to its entry there.
        QCOMPARE(dialog.GetPage().GetListIndex(C::cboOutputFormat), 1);

        // The number boxes take two typed characters.
        Pick(inputType, 1);
        QLineEdit* integers = Widget<QLineEdit>(view, C::txtIntegers);
        // The first key then replaces the old content, and the third digit is refused: "123"
        // leaves "12".
        integers->selectAll();
        QTest::keyClicks(integers, "123");
        QCOMPARE(integers->text(), QStringLiteral("12"));
        QVERIFY(dialog.GetPage().GetText(C::txtIntegers) == u"12");

        QVERIFY(dialog.Apply());
        QCOMPARE(control.GetInputType(), 1);
        QCOMPARE(control.GetIntegers(), 12);
        // The pattern was typed while Date was chosen, yet it is applied although the kind is
        // Numeric again by now.
        QCOMPARE(m_field->outputFormat(), QStringLiteral("dd/mm/yyyy"));
    }

    void aFailedApplyIsShownAndTheDialogStays() {
        Ostrel& control = Field();
        control.SetInputType(1);
        TextPageDialog dialog({&control}, Locale{});
        dialog.show();
        // "x" cannot become a number, which is what makes the apply below fail with error 13.
        Edit(Widget<QLineEdit>(dialog.GetView(), C::txtDecimals), QStringLiteral("x"));

        dialog.accept();
        QVERIFY(dialog.isVisible());
        auto* error = dialog.findChild<QMessageBox*>(QStringLiteral("error"));
        QVERIFY(error != nullptr);
        QVERIFY(error->text().contains(QStringLiteral("Error 13: Type mismatch")));
        // The page still counts as changed after the failure, so the user can correct the entry
        // and apply again.
        QVERIFY(dialog.GetPage().IsChanged());
        QVERIFY(ApplyButton(dialog)->isEnabled());
    }

    void aLoadThatStopsIsShown() {
        Ostrel& control = Field();
        // The list has positions 0 to 3. The control takes 7 without complaint here, and it is the
        // page's load that stops on it, inside the dialog's constructor.
        control.SetInputType(7);
        TextPageDialog dialog({&control}, Locale{});
        auto* error = dialog.findChild<QMessageBox*>(QStringLiteral("error"));
        QVERIFY(error != nullptr);
        QVERIFY(error->text().contains(QStringLiteral("Error 380: Invalid property value")));
    }

    // ---- Every text whole, in any font and on any screen --------------------------------------

    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("dense");
        // Debian's default font, smaller and larger; a wider serif and a monospaced one; and
        // the default on a screen of 144 dots per inch.
        QTest::newRow("sans 9") << "DejaVu Sans" << 9.0 << false;
        QTest::newRow("sans 7") << "DejaVu Sans" << 7.0 << false;
        QTest::newRow("sans 14") << "DejaVu Sans" << 14.0 << false;
        QTest::newRow("serif 12") << "DejaVu Serif" << 12.0 << false;
        QTest::newRow("mono 11") << "DejaVu Sans Mono" << 11.0 << false;
        QTest::newRow("sans 9, dense screen") << "DejaVu Sans" << 9.0 << true;
    }

    // Both views rendered offscreen: each label, caption, entry and value fits the place its
    // control draws it in, and no control runs into another.
    void everyTextFitsItsControl() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, dense);
        const QFont applicationFont = QApplication::font();
        QFont font(family);
        font.setPointSizeF(points);
        QApplication::setFont(font);
        // Windows on the screen of the row: the views open over them, as over Designer's.
        QScreen* screen = ScreenOfDensity(dense);
        if (dense && screen == ScreenOfDensity(false)) {
            QApplication::setFont(applicationFont);
            QSKIP("needs a second screen of another DPI (tests/qt/two_screens.json)");
        }
        QWidget window;
        window.move(screen->geometry().topLeft() + QPoint(10, 10));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Ostrel& control = Field();
        control.SetInputType(1);
        control.SetIntegers(12);
        control.SetText(Variant(u"12,5"));
        TextPageDialog page({&control}, Locale{}, &window);
        design::TextPage fresh;  // as designed: "cboSigned" in its combo
        TextPageView freshView(fresh, &window);
        design::AboutDialog about(design::GetLibraryApplicationInfo(), design::GetBuildMaker());
        RecordingShell shell;
        AboutBox box(about, shell, &window);
        for (QWidget* view : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&box)}) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QVERIFY(!view->grab().isNull());
        }
        QCOMPARE(box.logicalDpiY(), qRound(screen->logicalDotsPerInchY()));
        const QStringList faults = CutTexts(page.GetView()) + CutTexts(freshView) + CutTexts(box);
        QApplication::setFont(applicationFont);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // ---- The about box -------------------------------------------------------------------

    void theAboutBoxShowsTheModelAtAFixedSize() {
        design::AboutDialog dialog(kApp, kMaker);
        RecordingShell shell;
        AboutBox box(dialog, shell);
        QCOMPARE(box.windowTitle(), QStringLiteral("About Vornel"));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(qobject_cast<QLabel*>(box.GetLabel(design::AboutLabel::lblVersion))->text(),
                 QStringLiteral("1.1.4"));
        QCOMPARE(qobject_cast<QLabel*>(box.GetLabel(design::AboutLabel::lblDisclaimer))->text(),
                 QStringLiteral("Maker & Co"));
        QVERIFY(box.GetLabel(design::AboutLabel::lblTitle)->font().bold());
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
        // The library's toolbox picture as its icon.
        const QPixmap icon = box.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap();
        QCOMPARE(icon.size(), QSize(16, 15));
    }

    void theMailLinkGoesToTheShellAndAFailureLeavesTheBoxOpen() {
        design::AboutDialog dialog(kApp, kMaker);
        RecordingShell shell;
        // The shell now answers false, as on a desktop with no mail program.
        shell.hasProgram = false;
        AboutBox box(dialog, shell);
        box.show();
        QWidget* link = box.GetLabel(design::AboutLabel::Label4);
        QTest::mouseClick(link, Qt::LeftButton);

        QCOMPARE(shell.opened, std::vector<std::string>{"mailto:a%20b@maker.example"});
        // Both are checked, since the widget's visibility and the model's open state are separate;
        // Escape below must end both.
        QVERIFY(box.isVisible());
        QVERIFY(dialog.IsOpen());

        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
        QVERIFY(!dialog.IsOpen());
    }

    void theDesktopShellHandsTheEncodedUrlOn() {
        LinkReceiver receiver;
        // The handler is registered for the whole process and does not own the receiver, so it has
        // to be unset before the receiver goes out of scope.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receiver, "handle");
        DesktopShell shell;
        QVERIFY(shell.OpenUrl(design::MailtoUrl(u"a b@x?cc=c@y")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

        QCOMPARE(receiver.urls.size(), 1);
        // "?" and "=" are encoded as %3F and %3D, so "cc=c@y" remains part of the address. Left as
        // they are, they would start a query and turn it into a mail header; the empty query below
        // confirms that they do not.
        QCOMPARE(receiver.urls[0].toEncoded(), QByteArray("mailto:a%20b@x%3Fcc%3Dc@y"));
        QCOMPARE(receiver.urls[0].path(), QStringLiteral("a b@x?cc=c@y"));
        QVERIFY(receiver.urls[0].query().isEmpty());
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::DesignViewsTest)
#include "design_views_test.moc"
