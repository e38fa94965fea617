// The control's own units (twips, 1440 to the inch) against a screen's logical pixels.
#pragma once

#include <QPointF>
#include <QRect>

#include "platform/container.h"
#include "platform/text_editor.h"

class QWidget;

namespace vornel::qt {

inline constexpr double kTwipsPerInch = 1440.0;

// One screen's conversion, from its logical dots per inch (horizontal and vertical).
class Units {
public:
    Units(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}
    // The logical DPI of the screen `widget` is shown on.
    [[nodiscard]] static Units Of(const QWidget& widget);

    // A rectangle in twips as whole pixels: each edge is rounded, so that rectangles that meet
    // in twips meet in pixels.
    [[nodiscard]] QRect ToPixels(const Rect& twips) const;
    [[nodiscard]] int ToPixelsX(double twips) const;
    [[nodiscard]] int ToPixelsY(double twips) const;
    // A pixel position (fractions allowed) in twips.
    [[nodiscard]] double ToTwipsX(double pixels) const { return pixels * kTwipsPerInch / m_dpiX; }
    [[nodiscard]] double ToTwipsY(double pixels) const { return pixels * kTwipsPerInch / m_dpiY; }
    [[nodiscard]] Size ToTwips(QSize pixels) const;

    friend bool operator==(const Units&, const Units&) = default;

private:
    double m_dpiX;
    double m_dpiY;
};

}  // namespace vornel::qt
