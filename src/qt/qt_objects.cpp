/*
 * Turns font and picture objects into a QFont or QPixmap, handing over the Qt value itself when
 * the object holds one.
 */
#include "qt/qt_objects.h"

#include "qt/qt_text.h"

namespace vornel::qt {

Text QtFont::GetName() const {
    return ToText(m_font.family());
}

QFont ToQFont(const Font* font, const QFont& fallback) {
    if (font == nullptr) {
        return fallback;
    }
    if (const auto* qtFont = dynamic_cast<const QtFont*>(font)) {
        return qtFont->GetQFont();
    }
    QFont made(ToQString(font->GetName()));
    // QFont takes only positive point sizes; otherwise the default size stays.
    if (font->GetSize() > 0) {
        made.setPointSizeF(font->GetSize());
    }
    made.setBold(font->IsBold());
    made.setItalic(font->IsItalic());
    return made;
}

QPixmap ToQPixmap(const Picture* picture) {
    // The cast gives null for a null picture too.
    if (const auto* qtPicture = dynamic_cast<const QtPicture*>(picture)) {
        return qtPicture->GetPixmap();
    }
    return QPixmap();
}

}  // namespace vornel::qt
