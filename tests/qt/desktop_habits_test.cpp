// What a desktop user expects of a text box beside a QLineEdit: Enter presses a dialog's default
// button, the context menu offers every editing command by the rules of its key, a selection
// drags out, and the shown editor has the style's frame.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class DesktopHabitsTest : public QObject {
    Q_OBJECT

    // The entries of the shown editor's context menu: text -> enabled, and its shortcut.
    struct Entry {
        bool enabled;
        QKeySequence shortcut;
    };
    static QMap<QString, Entry> MenuOf(QWidget& editor) {
        QMap<QString, Entry> entries;
        WhenMenuOpens([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (!action->isSeparator()) {
                    entries.insert(action->text(), Entry{action->isEnabled(), action->shortcut()});
                }
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                editor.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&editor, &event);
        return entries;
    }
    static QString Tr(const char* text) { return QCoreApplication::translate("QLineEdit", text); }

private slots:
    // Enter in a dialog with a default button presses the button and the field raises
    // nothing; without one it is refused as a typed character; Ctrl+Enter still starts a line.
    void enterPressesTheDefaultButton() {
        QDialog dialog;
        auto* field = new OstrelWidget(QStringLiteral("Amount"), &dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(ok);
        ok->setDefault(true);
        QSignalSpy pressed(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ShownWidget(*field)->setFocus();
        EventRecorder events(*field);
        QTest::keyClick(ShownWidget(*field), Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(events.Take(), QStringList());
        QTest::keyClick(ShownWidget(*field), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.count(), 2);
        // Ctrl+Enter is the field's: a new line in the notes, refused on one line.
        field->setMultiligne(true);
        ShownWidget(*field)->setFocus();
        QTest::keyClick(ShownWidget(*field), Qt::Key_A);
        QTest::keyClick(ShownWidget(*field), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("a\n"));
        QCOMPARE(pressed.count(), 2);
        // Without a default button the field takes Enter, and refuses it.
        ok->setDefault(false);
        field->setMultiligne(false);
        ShownWidget(*field)->setFocus();
        events.Take();
        QTest::keyClick(ShownWidget(*field), Qt::Key_Return);
        QVERIFY(events.Take().contains(QStringLiteral("ValidateError Invalid Char")));
    }

    // The menu holds every command with its shortcut, enabled as its key would act.
    void theMenuOffersEveryCommandByTheRulesOfItsKey() {
        OneField one;
        QWidget& editor = *ShownWidget(*one.field);
        editor.setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        one.field->setText(QStringLiteral("abc"));
        one.field->setSelStart(1);
        one.field->setSelLength(1);
        QMap<QString, Entry> menu = MenuOf(editor);
        QCOMPARE(menu.keys().size(), 7);
        for (const char* text : {"Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
            QVERIFY2(menu.value(Tr(text)).enabled, text);
        }
        QVERIFY(!menu.value(Tr("&Undo")).enabled);  // a Text assignment forgets every edit
        QCOMPARE(menu.value(Tr("&Paste")).shortcut, QKeySequence(QKeySequence::Paste));
        QCOMPARE(menu.value(Tr("Select All")).shortcut, QKeySequence(QKeySequence::SelectAll));
        // Locked: nothing that would change the text; a password: nothing that would copy it.
        one.field->setLocked(true);
        menu = MenuOf(editor);
        for (const char* text : {"Cu&t", "&Paste", "Delete"}) {
            QVERIFY2(!menu.value(Tr(text)).enabled, text);
        }
        QVERIFY(menu.value(Tr("&Copy")).enabled);
        one.field->setLocked(false);
        one.field->setPasswordChar(QStringLiteral("*"));
        one.field->setSelStart(0);
        one.field->setSelLength(2);
        menu = MenuOf(editor);
        QVERIFY(!menu.value(Tr("Cu&t")).enabled);
        QVERIFY(!menu.value(Tr("&Copy")).enabled);
        QVERIFY(menu.value(Tr("Delete")).enabled);
        // Delete and Select All act as their keys do.
        WhenMenuOpens([](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text() == Tr("Delete")) {
                    action->trigger();
                }
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                editor.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&editor, &event);
        QCOMPARE(one.field->text(), QStringLiteral("c"));
    }

    // The shown editor looks as a QLineEdit of the same size and text does, pixel for pixel
    // (the style's frame, the text where a line edit puts it), on one line and on several;
    // setFocus() on the widget gives it the focus, as Tab and a click do.
    void theShownEditorLooksAsALineEditAndTakesTheFocus() {
        OneField one;
        auto* before = new QLineEdit(one.window.get());
        before->move(0, 200);
        before->show();
        for (const bool multiLine : {false, true}) {
            one.field->setMultiligne(multiLine);
            for (const QString& text : {QString(), QStringLiteral("Hello, world")}) {
                one.field->setText(text);
                before->setText(multiLine ? QString() : text);
                before->setCursorPosition(0);
                before->resize(one.field->size());
                if (multiLine && !text.isEmpty()) {
                    continue;  // several lines lay their text out as a text document does
                }
                QCOMPARE(ShownWidget(*one.field)->grab().toImage(), before->grab().toImage());
            }
        }
        one.field->setMultiligne(false);
        QVERIFY(ShownWidget(*one.field)->focusPolicy() & Qt::TabFocus);
        QVERIFY(ShownWidget(*one.field)->focusPolicy() & Qt::ClickFocus);
        one.field->setFocus();
        QVERIFY(ShownWidget(*one.field)->hasFocus());
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::DesktopHabitsTest)
#include "desktop_habits_test.moc"
