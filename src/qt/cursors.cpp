#include "qt/cursors.h"

#include <array>

#include "qt/qt_objects.h"

namespace vornel::qt {
namespace {

// Indexed by pointer value, 1 to 15.
constexpr std::array<Qt::CursorShape, 16> kShapes{{
    Qt::ArrowCursor,         // 0 default (not used: the widget keeps its own)
    Qt::ArrowCursor,         // 1 arrow
    Qt::CrossCursor,         // 2 cross
    Qt::IBeamCursor,         // 3 I-beam
    Qt::PointingHandCursor,  // 4 icon
    Qt::SizeAllCursor,       // 5 size
    Qt::SizeBDiagCursor,     // 6 size NE SW
    Qt::SizeVerCursor,       // 7 size N S
    Qt::SizeFDiagCursor,     // 8 size NW SE
    Qt::SizeHorCursor,       // 9 size W E
    Qt::UpArrowCursor,       // 10 up arrow
    Qt::WaitCursor,          // 11 hourglass
    Qt::ForbiddenCursor,     // 12 no drop
    Qt::BusyCursor,          // 13 arrow and hourglass
    Qt::WhatsThisCursor,     // 14 arrow and question mark
    Qt::SizeAllCursor,       // 15 size all
}};

}  // namespace

std::optional<QCursor> CursorOf(std::int16_t pointer, const Picture* icon) {
    if (pointer == kCustomPointer) {
        const QPixmap pixmap = ToQPixmap(icon);
        if (pixmap.isNull()) {
            return std::nullopt;
        }
        return QCursor(pixmap);
    }
    if (pointer <= kDefaultPointer || static_cast<std::size_t>(pointer) >= kShapes.size()) {
        return std::nullopt;
    }
    return QCursor(kShapes[static_cast<std::size_t>(pointer)]);
}

std::int16_t PointerOf(Qt::CursorShape shape) {
    if (shape == Qt::BitmapCursor) {
        return kCustomPointer;
    }
    for (std::size_t i = 1; i < kShapes.size(); ++i) {
        if (kShapes[i] == shape) {
            return static_cast<std::int16_t>(i);
        }
    }
    return kDefaultPointer;
}

}  // namespace vornel::qt
