// What a Qt developer expects of a text field, side by side with Qt's own: the size hints and
// size policy of a QLineEdit (a QPlainTextEdit for several lines), and the signals textChanged,
// textEdited and editingFinished beside the control's own events.
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "control/ostrel.h"
#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

namespace {

// Every signal of the text as one line, in order: "edited ab", "changed ab", "finished".
class TextSignals : public QObject {
public:
    explicit TextSignals(OstrelWidget& field) {
        connect(&field, &OstrelWidget::textEdited, this,
                [this](const QString& text) { lines.append(QStringLiteral("edited ") + text); });
        connect(&field, &OstrelWidget::textChanged, this,
                [this](const QString& text) { lines.append(QStringLiteral("changed ") + text); });
        connect(&field, &OstrelWidget::editingFinished, this,
                [this] { lines.append(QStringLiteral("finished")); });
    }
    QStringList Take() { return std::exchange(lines, {}); }
    QStringList lines;
};

}  // namespace

class QtConventionsTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;
    QLineEdit* m_other = nullptr;

    QWidget& Editor() { return *ShownWidget(*m_one->field); }
    void Enter() {
        Editor().setFocus();
        QVERIFY(Editor().hasFocus());
    }
    void Leave() {
        m_other->setFocus();
        QVERIFY(m_other->hasFocus());
    }

private slots:
    void init() {
        m_one.emplace();
        m_other = AddLineEditBelow(*m_one);
        m_one->field->setText(QString());
    }
    void cleanup() { m_one.reset(); }

    // ---- Sizes ------------------------------------------------------------------------------

    void theHintsAreAQtEditorsInTheSameFontAndStyle_data() {
        QTest::addColumn<QString>("style");  // empty: the application's
        QTest::addColumn<int>("pointSize");  // 0: the application's font
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("multiLine");
        for (const QString& style :
             {QString(), QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
            for (const int pointSize : {0, 19}) {
                const QByteArray row =
                    (style.isEmpty() ? QStringLiteral("app") : style).toLatin1() +
                    (pointSize == 0 ? "" : " large");
                QTest::newRow(row + " alpha") << style << pointSize << 0 << false;
                QTest::newRow(row + " number") << style << pointSize << 1 << false;
                QTest::newRow(row + " lines") << style << pointSize << 0 << true;
            }
        }
    }
    void theHintsAreAQtEditorsInTheSameFontAndStyle() {
        QFETCH(QString, style);
        QFETCH(int, pointSize);
        QFETCH(int, kind);
        QFETCH(bool, multiLine);
        std::unique_ptr<QStyle> ownStyle(style.isEmpty() ? nullptr : QStyleFactory::create(style));
        QLineEdit line;
        QPlainTextEdit plain;
        QWidget& reference = multiLine ? static_cast<QWidget&>(plain) : line;
        OstrelWidget& field = *m_one->field;
        field.setInputType(static_cast<OstrelWidget::InputType>(kind));
        field.setMultiligne(multiLine);
        for (QWidget* widget : {&reference, static_cast<QWidget*>(&field)}) {
            if (ownStyle) {
                widget->setStyle(ownStyle.get());
            }
            if (pointSize != 0) {
                QFont font(QStringLiteral("DejaVu Serif"));
                font.setPointSize(pointSize);
                widget->setFont(font);
            }
        }
        QCOMPARE(field.sizeHint(), reference.sizeHint());
        QCOMPARE(field.minimumSizeHint(), reference.minimumSizeHint());
        QCOMPARE(field.sizePolicy(), reference.sizePolicy());
        field.setStyle(nullptr);  // before the style goes
    }

    // Tried as a user does: in a dialog's form beside a QLineEdit, the field is as high as the
    // line edit and as wide as the form gives it; a new field still has the design size.
    void inAFormTheFieldSitsLikeALineEdit() {
        QDialog dialog;
        auto* form = new QFormLayout(&dialog);
        auto* reference = new QLineEdit(&dialog);
        auto* field = new OstrelWidget(QStringLiteral("Quantity"), &dialog);
        QCOMPARE(field->sizeTwips(), QSize(5160, 1200));
        field->setInputType(OstrelWidget::InputType::ebNumeric);
        form->addRow(QStringLiteral("Reference"), reference);
        form->addRow(QStringLiteral("Quantity"), field);
        auto* notes = new OstrelWidget(QStringLiteral("Notes"), &dialog);
        notes->setMultiligne(true);
        form->addRow(QStringLiteral("Notes"), notes);
        dialog.resize(400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(field->height(), reference->height());
        QCOMPARE(field->width(), reference->width());
        QCOMPARE(ShownWidget(*field)->height(), field->height());
        // Several lines take the height that is left.
        QVERIFY(notes->height() > 3 * reference->height());
        // The field follows its font as a line edit does.
        QFont large = dialog.font();
        large.setPointSize(large.pointSize() * 2);
        field->setFont(large);
        reference->setFont(large);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(field->height(), reference->height());
    }

    // ---- Signals ----------------------------------------------------------------------------

    // The user's keys are edits, each announced once although the control notifies a typed
    // key's text twice; a refused key changes nothing; the control's events stay as they were.
    void typingIsEditedThenChangedOncePerKey() {
        TextSignals text(*m_one->field);
        Enter();
        QTest::keyClicks(&Editor(), QStringLiteral("ab"));
        QCOMPARE(text.Take(), (QStringList{"edited a", "changed a", "edited ab", "changed ab"}));
        QVERIFY(m_one->events.Take().count(QStringLiteral("Change")) >= 2);
        m_one->field->setAuthorizedChars(QStringLiteral("ab"));
        QTest::keyClicks(&Editor(), QStringLiteral("c"));
        QCOMPARE(text.Take(), QStringList());
        QTest::keyClick(&Editor(), Qt::Key_Backspace);
        QCOMPARE(text.Take(), (QStringList{"edited a", "changed a"}));
    }

    // A write of the program changes the text without editing it, also from a slot that
    // handles the user's key; writing the same text again announces nothing.
    void theProgramsWritesAreChangesNotEdits() {
        TextSignals text(*m_one->field);
        m_one->field->setText(QStringLiteral("x"));
        m_one->field->setText(QStringLiteral("x"));
        m_one->field->control().SetText(Variant(Text(u"y")));
        QCOMPARE(text.Take(), (QStringList{"changed x", "changed y"}));
        Enter();
        connect(m_one->field, &OstrelWidget::keyPress, this, [this](short& keyAscii) {
            keyAscii = 0;
            m_one->field->setText(QStringLiteral("typed"));
        });
        QTest::keyClicks(&Editor(), QStringLiteral("q"));
        QCOMPARE(text.Take(), QStringList{"changed typed"});
    }

    // Undo, the context menu's paste and an input method's commit are the user's edits too.
    void undoPasteAndAnInputMethodAreEdits() {
        TextSignals text(*m_one->field);
        Enter();
        QTest::keyClicks(&Editor(), QStringLiteral("a"));
        QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text.Take(), (QStringList{"edited a", "changed a", "edited ", "changed "}));
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        WhenMenuOpens([](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text() == QCoreApplication::translate("QLineEdit", "&Paste")) {
                    action->trigger();
                }
            }
        });
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                               Editor().mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&Editor(), &menu);
        QCOMPARE(text.Take(), (QStringList{"edited pasted", "changed pasted"}));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(&Editor(), &commit);
        QCOMPARE(text.Take(), (QStringList{"edited pastedé", "changed pastedé"}));
    }

    // Leaving the field finishes the editing, after the control formatted the value: a date's
    // digits get their slashes, and that change is announced too. A popup or another window
    // taking the keyboard does not leave the field.
    void leavingTheFieldFinishesTheEditing() {
        m_one->field->setInputType(OstrelWidget::InputType::ebDate);
        TextSignals text(*m_one->field);
        Enter();
        QCOMPARE(text.Take(), QStringList());
        QTest::keyClicks(&Editor(), QStringLiteral("251203"));
        text.Take();
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(&Editor(), &popup);
        QFocusEvent window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&Editor(), &window);
        QCOMPARE(text.Take(), QStringList());
        Leave();
        QCOMPARE(text.Take(), (QStringList{"changed 25/12/03", "finished"}));
        Enter();
        Leave();
        QCOMPARE(text.Take(), QStringList{"finished"});
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::QtConventionsTest)
#include "qt_conventions_test.moc"
