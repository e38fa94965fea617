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

// The scale of the forms' views: 15 twips to a pixel (1,440 twips to the inch at 96 dots).
inline constexpr std::int32_t kTwipsPerPixel = 15;

}  // namespace vornel::design
