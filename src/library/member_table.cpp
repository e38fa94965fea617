// The control's published members, one row each, in the published order. Each row is built from
// the control's C++ accessors by the adapters below, which convert between the C++ types and the
// Variants of the automation boundary.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "control/ostrel.h"
#include "library/dispatch.h"
#include "runtime/runtime_error.h"

namespace vornel::library {
namespace {

// ---- How a C++ value crosses the boundary ------------------------------------------------------
// ToVariant gives the published type of a read; FromVariant coerces an argument to the
// parameter's type in the caller's locale (the coercions raise 13, 6 and 94). kPut is the access
// that assigns the property: by value, or by reference for objects.

template <class T>
struct Boundary;

template <>
struct Boundary<std::int16_t> {  // Integer
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(std::int16_t value) { return Variant(value); }
    static std::int16_t FromVariant(const Variant& v, const Locale& l) { return v.ToInteger(l); }
};

template <>
struct Boundary<std::int32_t> {  // Long, and OLE_COLOR
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(std::int32_t value) { return Variant(value); }
    static std::int32_t FromVariant(const Variant& v, const Locale& l) { return v.ToLong(l); }
};

template <>
struct Boundary<bool> {  // Boolean: -1/0 outside, bool inside
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(bool value) { return Variant(value); }
    static bool FromVariant(const Variant& v, const Locale& l) { return v.ToBoolean(l); }
};

template <>
struct Boundary<Text> {  // String
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(Text value) { return Variant(std::move(value)); }
    static Text FromVariant(const Variant& v, const Locale& l) { return v.ToText(l); }
};

template <>
struct Boundary<TextView> : Boundary<Text> {};

template <>
struct Boundary<Variant> {  // Variant: passed on as it is
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(Variant value) { return value; }
    static const Variant& FromVariant(const Variant& v, const Locale&) { return v; }
};

// Font and Picture: assigned by reference. Nothing (a null reference) is accepted; an object of
// another kind is a Type mismatch (13).
template <class T>
struct ObjectBoundary {
    static constexpr Access kPut = Access::kSet;
    static Variant ToVariant(std::shared_ptr<T> value) { return Variant(ObjectRef(value)); }
    static std::shared_ptr<T> FromVariant(const Variant& v, const Locale&) {
        ObjectRef object = v.ToObject();
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (object && !typed) {
            Raise(ErrorCode::kTypeMismatch);
        }
        return typed;
    }
};

template <>
struct Boundary<std::shared_ptr<Font>> : ObjectBoundary<Font> {};
template <>
struct Boundary<std::shared_ptr<Picture>> : ObjectBoundary<Picture> {};

// Signed is typed by the enumeration SignedConstants (ebYes -1, ebNo 0), which travels as a
// 32-bit value: it reads as a Long and an assignment takes any non-zero Long as True.
struct SignedEnumBoundary {
    static constexpr Access kPut = Access::kLet;
    static Variant ToVariant(bool value) { return Variant(std::int32_t{value ? -1 : 0}); }
    static bool FromVariant(const Variant& v, const Locale& l) { return v.ToLong(l) != 0; }
};

// ---- Member pointers ------------------------------------------------------------------------

template <class M>
struct GetterOf;
template <class R>
struct GetterOf<R (Ostrel::*)() const> {
    using Value = std::remove_cvref_t<R>;
};
template <class R>
struct GetterOf<R (Ostrel::*)()> {
    using Value = std::remove_cvref_t<R>;
};

template <auto Get>
using GetterValue = typename GetterOf<decltype(Get)>::Value;

template <auto Get, class B>
Variant Read(Ostrel& control) {
    return B::ToVariant((control.*Get)());
}

template <auto Set, class B>
void Write(Ostrel& control, const Variant& value, const Locale& locale) {
    (control.*Set)(B::FromVariant(value, locale));
}

template <class M>
struct MethodOf;
template <class R, class... Args>
struct MethodOf<R (Ostrel::*)(Args...)> {
    static constexpr std::size_t kArity = sizeof...(Args);

    template <auto Call, std::size_t... I>
    static Variant Run(Ostrel& control, std::span<const Variant> args, const Locale& locale,
                       std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (control.*Call)(Boundary<std::remove_cvref_t<Args>>::FromVariant(args[I], locale)...);
            return Variant();
        } else {
            return Boundary<std::remove_cvref_t<R>>::ToVariant((control.*Call)(
                Boundary<std::remove_cvref_t<Args>>::FromVariant(args[I], locale)...));
        }
    }
};

template <auto Call>
Variant RunMethod(Ostrel& control, std::span<const Variant> args, const Locale& locale) {
    using Traits = MethodOf<decltype(Call)>;
    return Traits::template Run<Call>(control, args, locale,
                                      std::make_index_sequence<Traits::kArity>{});
}

// ---- Row builders ---------------------------------------------------------------------------

// A readable and assignable property; objects are assigned with set, other values with let.
template <auto Get, auto Set, class B = Boundary<GetterValue<Get>>>
constexpr Member Property(TextView name, std::int32_t dispId) {
    return Member{name, dispId, Access::kGet | B::kPut, 1, &Read<Get, B>, &Write<Set, B>, nullptr};
}

template <auto Get, class B = Boundary<GetterValue<Get>>>
constexpr Member ReadOnly(TextView name, std::int32_t dispId) {
    return Member{name,    dispId, static_cast<std::uint8_t>(Access::kGet), 0, &Read<Get, B>,
                  nullptr, nullptr};
}

template <auto Call>
constexpr Member Method(TextView name, std::int32_t dispId) {
    return Member{name,
                  dispId,
                  static_cast<std::uint8_t>(Access::kCall),
                  static_cast<std::uint8_t>(MethodOf<decltype(Call)>::kArity),
                  nullptr,
                  nullptr,
                  &RunMethod<Call>};
}

[[nodiscard]] constexpr std::int32_t Id(std::uint32_t published) {
    return static_cast<std::int32_t>(published);
}

using O = Ostrel;

// ShowAboutBox (-552) belongs here, between ControlChar and OutputFormat, once the about dialog
// exists; until then it is unknown (438).
constinit const std::array kMembers{
    Property<&O::GetBackColor, &O::SetBackColor>(u"BackColor", Id(0x6803FE16)),
    Property<&O::GetForeColor, &O::SetForeColor>(u"ForeColor", Id(0x6803FE15)),
    Property<&O::GetEnabled, &O::SetEnabled>(u"Enabled", Id(0x6803FE14)),
    Property<&O::GetFont, &O::SetFont>(u"Font", -512),
    Method<&O::Refresh>(u"Refresh", Id(0x6003FE18)),
    Property<&O::GetWhatsThisHelpID, &O::SetWhatsThisHelpID>(u"WhatsThisHelpID", Id(0x6803FE13)),
    Property<&O::GetToolTipText, &O::SetToolTipText>(u"ToolTipText", Id(0x6803FE12)),
    ReadOnly<&O::GetFormatedText>(u"FormatedText", Id(0x6803FE11)),
    Property<&O::GetSelText, &O::SetSelText>(u"SelText", Id(0x6803FE10)),
    Property<&O::GetSelStart, &O::SetSelStart>(u"SelStart", Id(0x6803FE0F)),
    Property<&O::GetSelLength, &O::SetSelLength>(u"SelLength", Id(0x6803FE0E)),
    Property<&O::GetRightToLeft, &O::SetRightToLeft>(u"RightToLeft", Id(0x6803FE0D)),
    Property<&O::GetPasswordChar, &O::SetPasswordChar>(u"PasswordChar", Id(0x6803FE0C)),
    Property<&O::GetMousePointer, &O::SetMousePointer>(u"MousePointer", Id(0x6803FE0B)),
    Property<&O::GetMouseIcon, &O::SetMouseIcon>(u"MouseIcon", Id(0x6803FE0A)),
    Property<&O::GetMaxLength, &O::SetMaxLength>(u"MaxLength", Id(0x6803FE09)),
    Property<&O::GetLocked, &O::SetLocked>(u"Locked", Id(0x6803FE08)),
    Property<&O::GetInputType, &O::SetInputType>(u"InputType", Id(0x6803FE07)),
    Property<&O::GetSigned, &O::SetSigned, SignedEnumBoundary>(u"Signed", Id(0x6803FE06)),
    Property<&O::GetIntegers, &O::SetIntegers>(u"Integers", Id(0x6803FE05)),
    Property<&O::GetDecimals, &O::SetDecimals>(u"Decimals", Id(0x6803FE04)),
    Property<&O::GetAuthorizedChars, &O::SetAuthorizedChars>(u"AuthorizedChars", Id(0x6803FE03)),
    Method<&O::ControlChar>(u"ControlChar", Id(0x6003FE30)),
    Property<&O::GetOutputFormat, &O::SetOutputFormat>(u"OutputFormat", Id(0x6803FE02)),
    Property<&O::GetText, &O::SetText>(u"Text", 0),
    Property<&O::GetMultiligne, &O::SetMultiligne>(u"Multiligne", Id(0x6803FE01)),
    Property<&O::GetMoneyRef, &O::SetMoneyRef>(u"MoneyRef", Id(0x6803FE33)),
    Property<&O::GetMoneyTarget, &O::SetMoneyTarget>(u"MoneyTarget", Id(0x6803FE32)),
    ReadOnly<&O::GetConvValue>(u"ConvValue", Id(0x6803FE31)),
};

}  // namespace

std::span<const Member> Members() {
    return kMembers;
}

}  // namespace vornel::library
