#include "qt/colors.h"

#include <array>

namespace vornel::qt {
namespace {

constexpr std::uint32_t kSystemBit = 0x80000000u;

// The system colours by index, as the roles a Qt style paints them with.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles{{
    QPalette::Button,           // 0 scroll bar
    QPalette::Window,           // 1 desktop
    QPalette::Highlight,        // 2 active title bar
    QPalette::Mid,              // 3 inactive title bar
    QPalette::Window,           // 4 menu bar
    QPalette::Base,             // 5 window background
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 title bar text
    QPalette::Mid,              // 10 active border
    QPalette::Midlight,         // 11 inactive border
    QPalette::Dark,             // 12 application workspace
    QPalette::Highlight,        // 13 highlight
    QPalette::HighlightedText,  // 14 highlighted text
    QPalette::Button,           // 15 button face
    QPalette::Dark,             // 16 button shadow
    QPalette::PlaceholderText,  // 17 grey (disabled) text
    QPalette::ButtonText,       // 18 button text
    QPalette::WindowText,       // 19 inactive title bar text
    QPalette::Light,            // 20 button highlight
    QPalette::Shadow,           // 21 3D dark shadow
    QPalette::Midlight,         // 22 3D light
    QPalette::ToolTipText,      // 23 tooltip text
    QPalette::ToolTipBase,      // 24 tooltip background
}};

}  // namespace

std::optional<QPalette::ColorRole> SystemColorRole(OleColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & kSystemBit) == 0) {
        return std::nullopt;
    }
    const std::uint32_t index = bits & ~kSystemBit;
    if (index >= kSystemRoles.size()) {
        return std::nullopt;
    }
    return kSystemRoles[index];
}

QColor ResolveColor(OleColor color, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & kSystemBit) != 0) {
        const std::optional<QPalette::ColorRole> role = SystemColorRole(color);
        return role ? palette.color(*role) : QColor(Qt::black);
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

OleColor ToOleColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<OleColor>(static_cast<std::uint32_t>(rgb.red()) |
                                 (static_cast<std::uint32_t>(rgb.green()) << 8) |
                                 (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

}  // namespace vornel::qt
