// OLE colours on Qt: an RGB value is itself; a system colour (high bit set) is a role of the
// widget's palette, so that it follows the style, the style sheet and the application palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <optional>

#include "platform/text_editor.h"

namespace vornel::qt {

inline constexpr OleColor kWindowColor = static_cast<OleColor>(0x80000005u);
inline constexpr OleColor kWindowTextColor = static_cast<OleColor>(0x80000008u);

// The palette role of a system colour, or nullopt for an RGB value or an unknown index.
[[nodiscard]] std::optional<QPalette::ColorRole> SystemColorRole(OleColor color);

// The colour `color` stands for in `palette`: a system colour is looked up by its role (black
// for an unknown index), an RGB value (0x00BBGGRR) is read as it is.
[[nodiscard]] QColor ResolveColor(OleColor color, const QPalette& palette);

// The OLE colour of an RGB colour (its alpha is dropped).
[[nodiscard]] OleColor ToOleColor(const QColor& color);

}  // namespace vornel::qt
