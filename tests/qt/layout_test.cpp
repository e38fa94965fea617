// The editors laid over the control in pixels converted from the control's own units (twips)
// by the screen's logical DPI: on resizes, on a size given in twips, and when the window moves
// to a screen of another DPI.
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "control/ostrel.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text_editor.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class LayoutTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;

    // Twips per pixel on the field's screen now.
    double TwipsPerPixel() const { return 1440.0 / m_one->field->logicalDpiX(); }
    // The editors the control lays out, in twips, and the shown one's widget in pixels.
    void CheckEditorsCover(QSize twips) {
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m_one->field->editor(i).GetGeometry(),
                     (Rect{0, 0, twips.width(), twips.height()}));
        }
        QCOMPARE(ShownWidget(*m_one->field)->geometry(), m_one->field->rect());
    }

private slots:
    void init() { m_one.emplace(); }
    void cleanup() { m_one.reset(); }

    void aNewControlHasItsDesignSize() {
        QCOMPARE(m_one->field->sizeTwips(), QSize(5160, 1200));
        QCOMPARE(m_one->field->width(), qRound(5160 / TwipsPerPixel()));
        CheckEditorsCover(QSize(5160, 1200));
    }

    void aResizeLaysTheEditorsOverTheControl() {
        m_one->field->resize(300, 60);
        const QSize twips(qRound(300 * TwipsPerPixel()), qRound(60 * TwipsPerPixel()));
        QCOMPARE(m_one->field->sizeTwips(), twips);
        CheckEditorsCover(twips);
        // Every editor fits, also the ones the control shows later.
        m_one->field->setInputType(OstrelWidget::InputType::ebNumeric);
        CheckEditorsCover(twips);
        m_one->field->resize(0, 0);
        CheckEditorsCover(QSize(0, 0));
    }

    void aSizeInTwipsStaysExact() {
        m_one->field->resizeTwips(100, 50);  // less than a pixel's worth of difference lost
        QCOMPARE(m_one->field->sizeTwips(), QSize(100, 50));
        QCOMPARE(m_one->field->size(),
                 QSize(qRound(100 / TwipsPerPixel()), qRound(50 / TwipsPerPixel())));
        CheckEditorsCover(QSize(100, 50));
    }

    void mousePositionsArriveInTwips() {
        EventRecorder events(*m_one->field);
        events.recordMoves = false;
        QWidget* editor = ShownWidget(*m_one->field);
        QTest::mouseClick(editor, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
        const QString at =
            QStringLiteral("%1 %2").arg(10 * TwipsPerPixel()).arg(4 * TwipsPerPixel());
        QCOMPARE(events.Take(), QStringList({"MouseDown 1 1 " + at, "MouseUp 1 1 " + at, "Click"}));
    }

    void aScreenOfAnotherDpiChangesTheTwipsNotThePixels() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QScreen* dense = nullptr;
        for (QScreen* screen : screens) {
            if (screen != m_one->window->screen() &&
                screen->logicalDotsPerInchX() != m_one->window->screen()->logicalDotsPerInchX()) {
                dense = screen;
            }
        }
        if (dense == nullptr) {
            QSKIP("needs a second screen of another DPI (tests/qt/two_screens.json)");
        }
        m_one->field->resize(100, 20);
        m_one->window->move(dense->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(m_one->field->logicalDpiX(), qRound(dense->logicalDotsPerInchX()));
        const QSize twips(qRound(100 * TwipsPerPixel()), qRound(20 * TwipsPerPixel()));
        QCOMPARE(m_one->field->size(), QSize(100, 20));
        QCOMPARE(m_one->field->sizeTwips(), twips);
        CheckEditorsCover(twips);
        // Mouse positions follow the new DPI too.
        EventRecorder events(*m_one->field);
        events.recordMoves = false;
        QTest::mousePress(ShownWidget(*m_one->field), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, 0));
        QCOMPARE(events.Take().first(),
                 QStringLiteral("MouseDown 1 0 %1 0").arg(10 * TwipsPerPixel()));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::LayoutTest)
#include "layout_test.moc"
