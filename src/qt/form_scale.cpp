#include "qt/form_scale.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace vornel::qt {
namespace {

[[nodiscard]] int Round(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

// The average advance of the letters of the alphabet, a steadier measure across fonts than the
// average character width a font declares.
[[nodiscard]] double AverageLetterWidth(const QFontMetricsF& metrics) {
    static const QString kLetters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return metrics.horizontalAdvance(kLetters) / static_cast<double>(kLetters.size());
}

// What a box needs beyond its text: its frame and the margins around the text.
[[nodiscard]] int LineEditOverhead(const QLineEdit& edit) {
    return edit.minimumSizeHint().width() - edit.fontMetrics().maxWidth();
}

[[nodiscard]] QSize ComboRoom(const QComboBox& combo) {
    const QFontMetrics metrics = combo.fontMetrics();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
    }
    const QSize hint = combo.sizeHint();
    // The size hint holds the longest entry; a typed or designer text may be longer.
    const int current = metrics.horizontalAdvance(combo.currentText());
    return QSize(hint.width() + std::max(0, current - widest), hint.height());
}

[[nodiscard]] QSize LabelRoom(const QLabel& label) {
    const int frame = 2 * label.frameWidth();
    // An empty label (the preview before a load) still needs a line.
    return label.sizeHint().expandedTo(QSize(0, label.fontMetrics().height() + frame));
}

[[nodiscard]] std::int32_t Overlap(std::int32_t start, std::int32_t length, std::int32_t otherStart,
                                   std::int32_t otherLength) {
    return std::min(start + length, otherStart + otherLength) - std::max(start, otherStart);
}

// `own` less what `other` overlaps of it, on the axis where the two overlap least, when `own`
// starts first on that axis: a text drawn from the start of its rectangle (left or top) then
// ends before the next control begins.
void GiveUpOverlap(design::TwipsRect& own, const design::TwipsRect& other) {
    const std::int32_t across = Overlap(own.left, own.width, other.left, other.width);
    const std::int32_t down = Overlap(own.top, own.height, other.top, other.height);
    if (across <= 0 || down <= 0) {
        return;
    }
    if (down <= across) {
        if (own.top < other.top) {
            own.height = other.top - own.top;
        }
    } else if (own.left < other.left) {
        own.width = other.left - own.left;
    }
}

// The part of need `index`'s rectangle that no other need of its group overlaps.
[[nodiscard]] design::TwipsRect OwnPart(std::span<const ContentNeed> needs, std::size_t index) {
    design::TwipsRect own = needs[index].design;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (i != index && needs[i].group == needs[index].group) {
            GiveUpOverlap(own, needs[i].design);
        }
    }
    return own;
}

}  // namespace

FormScale FormScale::Of(const QWidget& view, std::span<const ContentNeed> needs) {
    const QFontMetricsF metrics(view.font(), &view);
    constexpr double k = design::kTwipsPerPixel;
    double x = AverageLetterWidth(metrics) / design::kDesignLetterWidthPixels / k;
    double y = metrics.height() / design::kDesignLineHeightPixels / k;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const QSize pixels = needs[i].pixels;
        const design::TwipsRect own = OwnPart(needs, i);
        // One pixel more than the need, for the rounding of the rectangle's edges.
        if (pixels.width() > 0 && own.width > 0) {
            x = std::max(x, (pixels.width() + 1.0) / own.width);
        }
        if (pixels.height() > 0 && own.height > 0) {
            y = std::max(y, (pixels.height() + 1.0) / own.height);
        }
    }
    return FormScale(x, y);
}

QRect FormScale::ToPixels(const design::TwipsRect& twips) const {
    const QPoint topLeft = ToPixels(twips.left, twips.top);
    const QPoint bottomRight = ToPixels(twips.left + twips.width, twips.top + twips.height);
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

QSize FormScale::ToPixels(const design::TwipsSize& twips) const {
    const QPoint corner = ToPixels(twips.width, twips.height);
    return QSize(corner.x(), corner.y());
}

QPoint FormScale::ToPixels(std::int32_t x, std::int32_t y) const {
    return QPoint(Round(x * m_pixelsPerTwipX), Round(y * m_pixelsPerTwipY));
}

QSize TextRoom(const QWidget& widget, int characters) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return LabelRoom(*label);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        const int width = characters > 0
                              ? LineEditOverhead(*edit) +
                                    edit->fontMetrics().horizontalAdvance(QString(characters, u'0'))
                              : 0;
        return QSize(width, edit->minimumSizeHint().height());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return ComboRoom(*combo);
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return QSize(box->minimumSizeHint().width(), box->contentsMargins().top());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        return button->sizeHint();
    }
    return QSize();
}

}  // namespace vornel::qt
