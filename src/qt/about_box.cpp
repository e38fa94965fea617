#include "qt/about_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <vector>

#include "qt/desktop_shell.h"
#include "qt/form_scale.h"
#include "qt/qt_text.h"

// The toolbox picture is compiled into the library (vornel_pictures.qrc); this reference also
// brings it into a program that links the library statically.
static void InitPictures() {
    Q_INIT_RESOURCE(vornel_pictures);
}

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

// A label's font: the dialog's, its size in the proportion the design gives to the design font.
QFont LabelFont(const QFont& dialogFont, const design::AboutLabelDesign& design) {
    QFont font = dialogFont;
    if (design.pointSize > 0) {
        const double ratio = design.pointSize / design::kDesignPointSize;
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * ratio);
        } else {
            font.setPixelSize(qRound(font.pixelSize() * ratio));
        }
    }
    font.setBold(design.bold);
    font.setUnderline(design.link);
    return font;
}

}  // namespace

AboutBox::AboutBox(design::AboutDialog& dialog, Shell& shell, QWidget* parent)
    : QDialog(parent), m_dialog(dialog), m_shell(shell) {
    const design::AboutDialog& model = dialog;
    setWindowTitle(ToQString(model.GetCaption()));
    // Fixed in size: no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    InitPictures();
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/vornel/library/toolbox.bmp")));
    for (std::size_t i = 0; i < design::kAboutLabelCount; ++i) {
        const auto id = static_cast<design::AboutLabel>(i);
        const design::AboutLabelDesign& design = design::DesignOf(id);
        const QString text = ToQString(model.GetText(id));
        QLabel* label = design.link
                            ? new LinkLabel(text, this, [this] { m_dialog.ClickMailLink(m_shell); })
                            : new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(
            QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
        label->setFont(LabelFont(font(), design));
        if (design.link) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            label->setPalette(palette);
            label->setCursor(Qt::PointingHandCursor);
        }
        // A line starts at the top of its label, where the one below may already begin; a
        // bordered label holds its text in the middle.
        const Qt::Alignment across = design.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        label->setAlignment(across | (design.bordered ? Qt::AlignVCenter : Qt::AlignTop));
        if (design.bordered) {
            label->setFrameShape(QFrame::Box);
        }
        m_labels[i] = label;
    }
    auto* ok = new QPushButton(ToQString(design::kAboutOkCaption), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The twips scaled by the dialog's font, so that each line keeps its room on one line.
    std::vector<ContentNeed> needs{{design::kAboutIcon, icon->sizeHint()},
                                   {design::kAboutOkButton, TextRoom(*ok)}};
    for (std::size_t i = 0; i < design::kAboutLabelCount; ++i) {
        const design::AboutLabelDesign& design =
            design::DesignOf(static_cast<design::AboutLabel>(i));
        needs.push_back({design.position, TextRoom(*m_labels[i])});
    }
    m_scale = FormScale::Of(*this, needs);
    setFixedSize(m_scale->ToPixels(design::kAboutSize));
    icon->setGeometry(m_scale->ToPixels(design::kAboutIcon));
    ok->setGeometry(m_scale->ToPixels(design::kAboutOkButton));
    for (std::size_t i = 0; i < design::kAboutLabelCount; ++i) {
        const design::AboutLabelDesign& design =
            design::DesignOf(static_cast<design::AboutLabel>(i));
        m_labels[i]->setGeometry(m_scale->ToPixels(design.position));
    }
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
    QPainter painter(this);
    const auto rule = [&](const design::TwipsLine& line, const QColor& colour, int width) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(m_scale->ToPixels(line.x1, line.y1), m_scale->ToPixels(line.x2, line.y2));
    };
    rule(design::kAboutWhiteLine, Qt::white, 2);
    rule(design::kAboutGreyLine, Qt::gray, 1);
}

}  // namespace vornel::qt
