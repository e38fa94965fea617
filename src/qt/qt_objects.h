// The font and picture objects on Qt: a QFont and a QPixmap with the names the control reports.
#pragma once

#include <QFont>
#include <QPixmap>
#include <memory>

#include "platform/object.h"

namespace vornel::qt {

// A font object holding a QFont. Its name is the family asked for, its size the point size.
class QtFont final : public Font {
public:
    explicit QtFont(QFont font) : m_font(std::move(font)) {}
    [[nodiscard]] const QFont& GetQFont() const { return m_font; }

    [[nodiscard]] Text GetName() const override;
    [[nodiscard]] double GetSize() const override { return m_font.pointSizeF(); }
    [[nodiscard]] bool IsBold() const override { return m_font.bold(); }
    [[nodiscard]] bool IsItalic() const override { return m_font.italic(); }

private:
    QFont m_font;
};

// A picture object holding a QPixmap, with the name it was given.
class QtPicture final : public Picture {
public:
    QtPicture(Text name, QPixmap pixmap) : m_name(std::move(name)), m_pixmap(std::move(pixmap)) {}
    [[nodiscard]] const QPixmap& GetPixmap() const { return m_pixmap; }
    [[nodiscard]] Text GetName() const override { return m_name; }

private:
    Text m_name;
    QPixmap m_pixmap;
};

// The QFont a font object stands for: its own QFont when it holds one, else one made from its
// name, size, weight and slant. A null object gives `fallback`.
[[nodiscard]] QFont ToQFont(const Font* font, const QFont& fallback);
// The pixmap of a picture object; null for a picture that holds none.
[[nodiscard]] QPixmap ToQPixmap(const Picture* picture);

}  // namespace vornel::qt
