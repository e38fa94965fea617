/*
 * Keeps a control's properties as an ordered list of keys and values and decides which values are
 * worth storing. Write compares a value with its default through EqualsBagDefault and hands it to
 * Put only when they differ; Put and the constructor store without comparing. Read returns the
 * caller's default for a key that is not held, so a skipped value comes back only if the reader
 * passes the same default.
 */
#include "forms/form_bag.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/object.h"

namespace vornel::forms {
namespace {

// The value of an integer or a Boolean (True is -1), or nullopt for any other kind.
[[nodiscard]] std::optional<std::int64_t> WholeValue(const Variant& value) {
    switch (value.GetType()) {
        case VariantType::kInteger:
            return value.Get<std::int16_t>();
        case VariantType::kLong:
            return value.Get<std::int32_t>();
        case VariantType::kBoolean:
            return value.Get<bool>() ? -1 : 0;
        default:
            return std::nullopt;
    }
}

// The value of any number or Boolean, or nullopt for any other kind.
[[nodiscard]] std::optional<double> NumberValue(const Variant& value) {
    // Whole kinds go first, so a Boolean takes part as -1 or 0 and True compares equal to a Double
    // -1.
    if (const std::optional<std::int64_t> whole = WholeValue(value)) {
        return static_cast<double>(*whole);
    }
    switch (value.GetType()) {
        case VariantType::kSingle:
            return value.Get<float>();
        case VariantType::kDouble:
            return value.Get<double>();
        case VariantType::kCurrency:
            return value.Get<Currency>().ToDouble();
        default:
            return std::nullopt;
    }
}

[[nodiscard]] bool EqualObjects(const ObjectRef& a, const ObjectRef& b) {
    // Covers the same object and two empty references; past this, an empty reference makes its
    // casts below give null and the result false.
    if (a == b) {
        return true;
    }
    const auto* fontA = dynamic_cast<const Font*>(a.get());
    const auto* fontB = dynamic_cast<const Font*>(b.get());
    if (fontA != nullptr && fontB != nullptr) {
        return fontA->GetName() == fontB->GetName() && fontA->GetSize() == fontB->GetSize() &&
               fontA->IsBold() == fontB->IsBold() && fontA->IsItalic() == fontB->IsItalic();
    }
    const auto* pictureA = dynamic_cast<const Picture*>(a.get());
    const auto* pictureB = dynamic_cast<const Picture*>(b.get());
    return pictureA != nullptr && pictureB != nullptr && pictureA->GetName() == pictureB->GetName();
}

}  // namespace

bool EqualsBagDefault(const Variant& value, const Variant& defaultValue) {
    const std::optional<std::int64_t> wholeA = WholeValue(value);
    const std::optional<std::int64_t> wholeB = WholeValue(defaultValue);
    if (wholeA && wholeB) {
        return *wholeA == *wholeB;
    }
    const std::optional<double> numberA = NumberValue(value);
    const std::optional<double> numberB = NumberValue(defaultValue);
    // A number never equals a value that is not one: Integer 0 against the String "0" ends here as
    // unequal. A Single 0.1 also differs from a Double 0.1, since widening keeps its rounding.
    if (numberA || numberB) {
        return numberA && numberB && *numberA == *numberB;
    }
    if (value.IsObject() && defaultValue.IsObject()) {
        return EqualObjects(value.Get<ObjectRef>(), defaultValue.Get<ObjectRef>());
    }
    return value == defaultValue;
}

FormBag::FormBag(const BagEntries& entries) {
    // Going through Put merges repeated keys: A=1, B=2, A=3 becomes A=3, B=2.
    for (const auto& [key, value] : entries) {
        Put(key, value);
    }
}

Variant FormBag::Read(TextView key, const Variant& defaultValue) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    return it == m_entries.end() ? defaultValue : it->second;
}

void FormBag::Write(TextView key, const Variant& value, const Variant& defaultValue) {
    // A value equal to its default is not stored: reading gives the default back anyway.
    if (EqualsBagDefault(value, defaultValue)) {
        return;
    }
    Put(key, value);
}

void FormBag::Put(TextView key, Variant value) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    // Assigning in place keeps the key's position and leaves each key in the list once, which Read
    // relies on when it stops at the first match.
    if (it != m_entries.end()) {
        it->second = std::move(value);
        return;
    }
    m_entries.emplace_back(Text(key), std::move(value));
}

}  // namespace vornel::forms
