// What the design-time forms (the property page and the about dialog) are drawn with: positions
// in twips, for views that place their own widgets.
#pragma once

#include <cstdint>

namespace vornel::design {

// Left, top, width and height in twips, relative to the form or to the frame that holds the
// control.
struct TwipsRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct TwipsSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The scale of the forms' views in their design font: 15 twips to a pixel (1,440 twips to the
// inch at 96 dots).
inline constexpr std::int32_t kTwipsPerPixel = 15;

// The twips were drawn for a small design font of 8.25 points: at 15 twips to a pixel its lines
// are 13 pixels high and its letters 6 pixels wide on average. A view in another font (or on a
// screen of another density) scales the twips by its own font's metrics against these, one axis
// at a time, so that the arrangement stays and the texts keep their room.
inline constexpr double kDesignPointSize = 8.25;
inline constexpr double kDesignLineHeightPixels = 13;
inline constexpr double kDesignLetterWidthPixels = 6;

}  // namespace vornel::design
