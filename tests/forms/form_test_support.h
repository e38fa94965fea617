// What the form-file tests share: a small class of control with a key of every kind, and the
// font and picture values it holds.
#pragma once

#include <memory>
#include <string>

#include "forms/form.h"
#include "headless/headless_objects.h"

namespace vornel::forms::testing_support {

inline constexpr KeySchema kGaugeKeys[] = {
    {u"Count", ValueKind::kInteger}, {u"Colour", ValueKind::kLong},
    {u"Shown", ValueKind::kBoolean}, {u"Caption", ValueKind::kString},
    {u"Font", ValueKind::kFont},     {u"Icon", ValueKind::kPicture},
};
inline constexpr ClassSchema kGaugeClasses[] = {{u"Gauge", kGaugeKeys}};

inline Variant MakeFontValue(Text name, double size, bool bold = false, bool italic = false) {
    return Variant(ObjectRef(std::make_shared<HeadlessFont>(std::move(name), size, bold, italic)));
}

inline Variant MakePictureValue(Text name) {
    return Variant(ObjectRef(std::make_shared<HeadlessPicture>(std::move(name))));
}

// "font NAME SIZE[ bold][ italic]", "picture NAME" or "?".
inline std::string DescribeObject(const Variant& value) {
    const auto* object = value.GetIf<ObjectRef>();
    if (object == nullptr) {
        return "?";
    }
    if (const auto* font = dynamic_cast<const Font*>(object->get())) {
        std::string size = std::to_string(font->GetSize());
        size.erase(size.find_last_not_of('0') + 1);
        return "font " + TextToUtf8(font->GetName()) + " " + size +
               (font->IsBold() ? " bold" : "") + (font->IsItalic() ? " italic" : "");
    }
    if (const auto* picture = dynamic_cast<const Picture*>(object->get())) {
        return "picture " + TextToUtf8(picture->GetName());
    }
    return "?";
}

}  // namespace vornel::forms::testing_support
