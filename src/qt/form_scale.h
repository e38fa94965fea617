// The design-time forms (the property page, the about dialog) on a screen: their twips as
// pixels, scaled by the view's font so that the arrangement stays and every text keeps its room.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <span>

#include "design/form_layout.h"

class QWidget;

namespace vornel::qt {

// What a control's content needs: the pixels its text and the frame around it take, against the
// twips designed for them. 0 on an axis: no need on that axis. Controls of one group share a
// parent; where two of them overlap in the design, the one that starts first (on the axis of
// the smaller overlap) has only the part before the other, its text being drawn from its start.
struct ContentNeed {
    design::TwipsRect design;
    QSize pixels;
    int group = 0;
};

// Twips as pixels, one factor per axis.
class FormScale {
public:
    // The scale of `view`'s font on its screen: the font's line height and average letter width
    // against the design font's, each raised as far as a need asks, so that every need fits
    // its own part of its designed rectangle (edges rounded), and a text runs into no
    // neighbour.
    [[nodiscard]] static FormScale Of(const QWidget& view, std::span<const ContentNeed> needs);

    // Each edge is rounded, so that rectangles that meet in twips meet in pixels.
    [[nodiscard]] QRect ToPixels(const design::TwipsRect& twips) const;
    [[nodiscard]] QSize ToPixels(const design::TwipsSize& twips) const;
    [[nodiscard]] QPoint ToPixels(std::int32_t x, std::int32_t y) const;

private:
    FormScale(double pixelsPerTwipX, double pixelsPerTwipY)
        : m_pixelsPerTwipX(pixelsPerTwipX), m_pixelsPerTwipY(pixelsPerTwipY) {}

    double m_pixelsPerTwipX;
    double m_pixelsPerTwipY;
};

// The pixels `widget` needs to show its text whole, in its own font and style: a label's or a
// button's size hint; a text box's height for one line, and its width for `characters` digits
// when it takes no more (0: any width); a combo's width for its longest entry and its current
// text; a group box's width for its title and the height of the band the title takes above
// the controls inside it.
[[nodiscard]] QSize TextRoom(const QWidget& widget, int characters = 0);

}  // namespace vornel::qt
