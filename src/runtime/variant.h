// Variant: the tagged value the automation interface passes, with the runtime's coercions.
#pragma once

#include <cstdint>
#include <variant>

#include "runtime/core_export.h"
#include "runtime/currency.h"
#include "runtime/locale.h"
#include "runtime/object.h"
#include "runtime/text.h"

namespace vornel {

// What a Variant holds.
enum class VariantType : std::uint8_t {
    kEmpty,
    kNull,
    kInteger,   // 16-bit signed
    kLong,      // 32-bit signed
    kSingle,    // 32-bit float
    kDouble,    // 64-bit float
    kCurrency,  // 64-bit fixed point, four decimals
    kString,
    kBoolean,  // True is -1 at the automation boundary
    kObject,   // a shared object; a null reference is "Nothing"
};

// The value of an Empty Variant (nothing assigned yet) and of a Null one.
struct Empty {
    friend bool operator==(Empty, Empty) = default;
};
struct Null {
    friend bool operator==(Null, Null) = default;
};

// A value of one of the automation types (VariantType), with the runtime's coercions between
// them: what the control's properties, methods and events take and give by name.
class VORNEL_CORE_EXPORT Variant {
public:
    // Empty by default; otherwise the value given, in its own type (a TextView or a char16_t
    // string is held as a Text).
    Variant() = default;
    Variant(Null) : m_value(Null{}) {}
    Variant(std::int16_t v) : m_value(v) {}
    Variant(std::int32_t v) : m_value(v) {}
    Variant(float v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(Currency v) : m_value(v) {}
    Variant(Text v) : m_value(std::move(v)) {}
    Variant(TextView v) : m_value(Text(v)) {}
    Variant(const char16_t* v) : m_value(Text(v)) {}
    Variant(bool v) : m_value(v) {}
    Variant(ObjectRef v) : m_value(std::move(v)) {}

    // The type held, and tests of the types a host checks most.
    [[nodiscard]] VariantType GetType() const { return static_cast<VariantType>(m_value.index()); }
    [[nodiscard]] bool IsEmpty() const { return GetType() == VariantType::kEmpty; }
    [[nodiscard]] bool IsNull() const { return GetType() == VariantType::kNull; }
    [[nodiscard]] bool IsObject() const { return GetType() == VariantType::kObject; }

    // The value as held, for a caller that has checked the type.
    template <class T>
    [[nodiscard]] const T& Get() const {
        return std::get<T>(m_value);
    }
    template <class T>
    [[nodiscard]] const T* GetIf() const {
        return std::get_if<T>(&m_value);
    }

    // Coercions, as the runtime converts an argument to a parameter's type:
    // - Empty is "" or 0 (False); Null raises Invalid use of Null (94) for every target;
    // - a number becomes a text in `locale` (the shortest text that reads back the same value,
    //   with the locale's decimal separator); a Boolean becomes "True" or "False";
    // - a text becomes a number as the locale reads it: blanks around it are allowed, "." or the
    //   locale's separator, an exponent; "True"/"False" are -1/0; anything else is Type
    //   mismatch (13);
    // - Double, Single or Currency to an integer rounds half to even; out of range is
    //   Overflow (6);
    // - a number becomes a Boolean True unless it is 0;
    // - an object to anything but an object is Type mismatch (13), and so is anything else to
    //   an object.
    [[nodiscard]] Text ToText(const Locale& locale) const;
    [[nodiscard]] std::int16_t ToInteger(const Locale& locale) const;
    [[nodiscard]] std::int32_t ToLong(const Locale& locale) const;
    [[nodiscard]] float ToSingle(const Locale& locale) const;
    [[nodiscard]] double ToDouble(const Locale& locale) const;
    [[nodiscard]] Currency ToCurrency(const Locale& locale) const;
    [[nodiscard]] bool ToBoolean(const Locale& locale) const;
    [[nodiscard]] ObjectRef ToObject() const;
    // The value converted to `type` by the coercion of that type, as assigning it to a variable
    // of that type converts it; for Empty, Null and Object the value is kept as it is.
    [[nodiscard]] Variant ConvertTo(VariantType type, const Locale& locale) const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    // The alternatives are in the order of VariantType.
    std::variant<Empty, Null, std::int16_t, std::int32_t, float, double, Currency, Text, bool,
                 ObjectRef>
        m_value;
};

}  // namespace vornel
