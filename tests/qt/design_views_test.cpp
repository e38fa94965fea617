// The design-time views on real widgets: the property page "Text" in its dialog, loaded from and
// applied to a real OstrelWidget, the about box, and the desktop's link handler.
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
        QCOMPARE(view.size(), QSize(308, 416));
        QCOMPARE(view.GetWidget(C::cboInputType)->geometry(), QRect(96, 8, 113, 21));
        QCOMPARE(view.GetWidget(C::Frame1)->geometry(), QRect(8, 32, 289, 73));
        // Inside a frame, positions are the frame's own.
        QCOMPARE(view.GetWidget(C::cboSigned)->parentWidget(), view.GetWidget(C::Frame1));
        // Relative to Frame1 at (8, 32), so on the page the box stands at (122, 48).
        QCOMPARE(view.GetWidget(C::cboSigned)->geometry(), QRect(114, 16, 113, 21));
        QCOMPARE(view.GetWidget(C::txtFormatedText)->geometry(), QRect(96, 376, 185, 25));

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
        // No control has been loaded into this page, so the box still shows its own name; an
        // editable box can show text that is not one of its entries.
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

    // ---- The about box -------------------------------------------------------------------

    void theAboutBoxShowsTheModelAtAFixedSize() {
        // The model and the shell are declared before the box that uses them, so they are
        // destroyed after it.
        design::AboutDialog dialog(kApp, kMaker);
        RecordingShell shell;
        AboutBox box(dialog, shell);
        QCOMPARE(box.windowTitle(), QStringLiteral("About Vornel"));
        // Equal minimum and maximum sizes are what keeps the user from resizing the box.
        QCOMPARE(box.minimumSize(), QSize(388, 259));
        QCOMPARE(box.maximumSize(), QSize(388, 259));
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
