// The control's mouse pointers (MousePointer, MouseIcon) as Qt cursors.
#pragma once

#include <QCursor>
#include <cstdint>
#include <optional>

namespace vornel {
class Picture;
}

namespace vornel::qt {

inline constexpr std::int16_t kDefaultPointer = 0;
inline constexpr std::int16_t kCustomPointer = 99;

// The cursor for a pointer value: nullopt for the default (0) and for values without a shape,
// which leave the widget's own cursor; 99 is the picture `icon` (the default without one).
[[nodiscard]] std::optional<QCursor> CursorOf(std::int16_t pointer, const Picture* icon);
// The pointer value of a cursor shape (99 for a bitmap cursor).
[[nodiscard]] std::int16_t PointerOf(Qt::CursorShape shape);

}  // namespace vornel::qt
