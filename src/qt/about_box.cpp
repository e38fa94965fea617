/*
 * Builds a fixed-size Qt dialog from the model's texts and the design tables, converting twips to
 * pixels for the window, the widgets and the painted lines. The constructor creates everything
 * once; a click on the link goes to the model together with the shell, and closing passes through
 * done, which tells the model before Qt finishes the dialog. The child widgets belong to the
 * dialog through their parent, so m_labels only borrows them.
 */
#include "qt/about_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "qt/desktop_shell.h"
#include "qt/qt_text.h"

namespace vornel::qt {
namespace {

// The mail line: blue and underlined, a click opens the mail program. Its text stays plain.
class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), m_onClick(std::move(onClick)) {}

protected:
    // Acts on release and checks the position, because Qt keeps sending mouse events to the
    // pressed widget after the pointer has left it: pressing and then dragging off the label
    // cancels the click.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_onClick();
        }
    }

private:
    std::function<void()> m_onClick;
};

// Integer division drops the remainder of each value separately: at 15 twips to a pixel, 100 twips
// become 6 pixels.
QRect ToPixels(const design::TwipsRect& twips) {
    constexpr int k = design::kTwipsPerPixel;
    return QRect(twips.left / k, twips.top / k, twips.width / k, twips.height / k);
}

}  // namespace

AboutBox::AboutBox(design::AboutDialog& dialog, Shell& shell, QWidget* parent)
    : QDialog(parent), m_dialog(dialog), m_shell(shell) {
    const design::AboutDialog& model = dialog;
    constexpr int k = design::kTwipsPerPixel;
    setWindowTitle(ToQString(model.GetCaption()));
    setFixedSize(design::kAboutSize.width / k, design::kAboutSize.height / k);
    // Fixed in size: no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/vornel/library/toolbox.bmp")));
    icon->setGeometry(ToPixels(design::kAboutIcon));
    // The index doubles as the AboutLabel value, so the enumerators have to run from 0 without
    // gaps. GetLabel relies on the same match when it indexes m_labels.
    for (std::size_t i = 0; i < design::kAboutLabelCount; ++i) {
        const auto id = static_cast<design::AboutLabel>(i);
        const design::AboutLabelDesign& design = design::DesignOf(id);
        const QString text = ToQString(model.GetText(id));
        // The lambda captures only `this` and uses the two reference members at click time, so the
        // shell, like the model, must still exist then.
        QLabel* label = design.link
                            ? new LinkLabel(text, this, [this] { m_dialog.ClickMailLink(m_shell); })
                            : new QLabel(text, this);
        // QLabel's default format guesses, and would render a text that looks like HTML as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(
            QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
        label->setGeometry(ToPixels(design.position));
        label->setWordWrap(true);
        // A copy of the label's current font is changed and set back below, so a design with point
        // size 0 keeps the size the label already had.
        QFont font = label->font();
        if (design.pointSize > 0) {
            font.setPointSizeF(design.pointSize);
        }
        font.setBold(design.bold);
        if (design.link) {
            font.setUnderline(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            label->setPalette(palette);
            label->setCursor(Qt::PointingHandCursor);
        }
        label->setFont(font);
        if (design.centred) {
            label->setAlignment(Qt::AlignCenter);
        }
        if (design.bordered) {
            label->setFrameShape(QFrame::Box);
        }
        m_labels[i] = label;
    }
    auto* ok = new QPushButton(ToQString(design::kAboutOkCaption), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(ToPixels(design::kAboutOkButton));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget* AboutBox::GetLabel(design::AboutLabel id) const {
    return m_labels[static_cast<std::size_t>(id)];
}

// QDialog's accept and reject both end here, so this one override covers them. The model is told
// first, before the base class hides the box and emits its finished signal.
void AboutBox::done(int result) {
    m_dialog.PressOk();
    QDialog::done(result);
}

void AboutBox::ShowModal(QWidget* parent) {
    // The order of these locals matters: the box is declared last and so destroyed first, while
    // the model and the shell it refers to still exist.
    design::AboutDialog dialog(design::GetLibraryApplicationInfo(), design::GetBuildMaker());
    DesktopShell shell;
    AboutBox box(dialog, shell, parent);
    box.exec();
}

void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    constexpr int k = design::kTwipsPerPixel;
    QPainter painter(this);
    // Takes the line in twips but the pen width in pixels.
    const auto rule = [&](const design::TwipsLine& line, const QColor& colour, int width) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(line.x1 / k, line.y1 / k, line.x2 / k, line.y2 / k);
    };
    // White is drawn first and 2 pixels wide, so where the lines overlap the narrower grey one
    // stays visible on top.
    rule(design::kAboutWhiteLine, Qt::white, 2);
    rule(design::kAboutGreyLine, Qt::gray, 1);
}

}  // namespace vornel::qt
