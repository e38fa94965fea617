// Which of a control's editors are widgets: the one it shows, while it is shown (also in a
// hidden parent); the others hold their values without one, and a widget made again shows them.
#include <QTest>

#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

namespace {

// The editors (0 Text1(0), 1 Text1(1), 2 Text2) that have a widget, after the event loop turned.
QList<int> WithWidgets(OstrelWidget& field) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QList<int> indexes;
    for (int i = 0; i < 3; ++i) {
        if (field.editorWidget(i) != nullptr) {
            indexes.append(i);
        }
    }
    return indexes;
}

}  // namespace

class EditorWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheShownEditorIsAWidget() {
        OneField one;
        QCOMPARE(WithWidgets(*one.field), QList<int>({0}));
        one.field->setInputType(OstrelWidget::InputType::ebNumeric);
        QCOMPARE(WithWidgets(*one.field), QList<int>({2}));
        QCOMPARE(ShownView(*one.field).DisplayText(), QStringLiteral("0.00"));
        one.field->setInputType(OstrelWidget::InputType::ebAlpa);
        one.field->setMultiligne(true);
        QCOMPARE(WithWidgets(*one.field), QList<int>({1}));
        QVERIFY(ShownView(*one.field).Editor().IsMultiLine());
    }

    // A widget let go takes nothing with it: made again, it shows the editor's text and
    // selection, which the editor kept meanwhile.
    void anEditorWithoutAWidgetKeepsItsValues() {
        OneField one;
        one.field->setText(QStringLiteral("hello"));
        one.field->setSelStart(1);
        one.field->setSelLength(3);
        one.field->setMultiligne(true);
        QCOMPARE(WithWidgets(*one.field), QList<int>({1}));
        QtTextEditor& single = one.field->editor(0);
        const Text kept = single.GetText();
        const Selection selection = single.GetSelection();
        one.field->setMultiligne(false);
        QCOMPARE(WithWidgets(*one.field), QList<int>({0}));
        QCOMPARE(ShownView(*one.field).DisplayText(), ToQString(kept));
        QCOMPARE(single.GetSelection(), selection);
    }

    void aControlNotShownHasNoEditorWidget() {
        const std::unique_ptr<QWidget> window = MakeActiveWindow();
        // Made in a window already shown, a child widget stays hidden until it is shown.
        auto* field = new OstrelWidget(QStringLiteral("Late"), window.get());
        field->setInputType(OstrelWidget::InputType::ebCurrency);
        field->setText(QStringLiteral("12,5"));
        QCOMPARE(WithWidgets(*field), QList<int>());
        field->show();
        QCOMPARE(WithWidgets(*field), QList<int>({2}));
        QCOMPARE(ShownView(*field).DisplayText(), QStringLiteral("12.50"));
    }

    // Shown in a parent that is not shown yet (a form being loaded), the control's editor is
    // there, visible to it, and follows the control as it changes.
    void aControlShownInAHiddenParentHasItsEditor() {
        QWidget parent;
        auto* field = new OstrelWidget(QStringLiteral("InForm"), &parent);
        field->show();
        QCOMPARE(WithWidgets(*field), QList<int>({0}));
        QVERIFY(field->editorWidget(0)->isVisibleTo(field));
        field->setInputType(OstrelWidget::InputType::ebNumeric);
        QCOMPARE(WithWidgets(*field), QList<int>({2}));
        QVERIFY(field->editorWidget(2)->isVisibleTo(field));
        QCOMPARE(qobject_cast<EditorView*>(field->editorWidget(2))->DisplayText(),
                 QStringLiteral("0.00"));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::EditorWidgetsTest)
#include "editor_widgets_test.moc"
