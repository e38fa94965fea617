/*
 * Converts between twips and pixels at a widget's logical DPI, each axis by its own value,
 * rounding to the nearest whole number.
 */
#include "qt/units.h"

#include <QWidget>
#include <cmath>

namespace vornel::qt {

Units Units::Of(const QWidget& widget) {
    return Units(widget.logicalDpiX(), widget.logicalDpiY());
}

int Units::ToPixelsX(double twips) const {
    return static_cast<int>(std::lround(twips * m_dpiX / kTwipsPerInch));
}

int Units::ToPixelsY(double twips) const {
    return static_cast<int>(std::lround(twips * m_dpiY / kTwipsPerInch));
}

QRect Units::ToPixels(const Rect& twips) const {
    const int left = ToPixelsX(twips.left);
    const int top = ToPixelsY(twips.top);
    // The sum is made in double, so it cannot overflow an integer. At 96 DPI, left 10 and width 10
    // give the edges 1 and 1, hence a width of 0.
    const int right = ToPixelsX(static_cast<double>(twips.left) + twips.width);
    const int bottom = ToPixelsY(static_cast<double>(twips.top) + twips.height);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

Size Units::ToTwips(QSize pixels) const {
    return Size{static_cast<std::int32_t>(std::lround(ToTwipsX(pixels.width()))),
                static_cast<std::int32_t>(std::lround(ToTwipsY(pixels.height())))};
}

}  // namespace vornel::qt
