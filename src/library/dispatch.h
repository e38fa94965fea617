// Late binding: the control's published members, reachable by name or by DISPID.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Ostrel;

namespace library {

// How a member is used; a member allows a set of these.
enum class Access : std::uint8_t { kGet = 1, kLet = 2, kSet = 4, kCall = 8 };

[[nodiscard]] constexpr std::uint8_t operator|(Access a, Access b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// One published member. Arguments arrive as Variants and are coerced to the parameter's type in
// the caller's locale (Type mismatch 13, Overflow 6 and Invalid use of Null 94 as the runtime
// raises them).
struct Member {
    TextView name;        // the published spelling
    std::int32_t dispId;  // the published identifier
    std::uint8_t access;  // the Access values allowed
    std::uint8_t arity;   // arguments of a method; 1 for a let or set
    // Property read, write and method call; null where the access is not allowed.
    Variant (*get)(Ostrel&);
    void (*put)(Ostrel&, const Variant& value, const Locale& locale);
    Variant (*call)(Ostrel&, std::span<const Variant> args, const Locale& locale);
};

// Every member, in published order.
[[nodiscard]] std::span<const Member> Members();
// Case-insensitive (ASCII) lookup by name, or by identifier; null when there is none.
[[nodiscard]] const Member* FindMember(TextView name);
[[nodiscard]] const Member* FindMember(std::int32_t dispId);

// Uses `member` with `access`: a read returns the value, a write or a method without result
// returns Empty. An access the member lacks raises 438, a wrong argument count 450, a `set` of a
// non-object or a `let` of an object 13.
Variant Invoke(Ostrel& control, const Member& member, Access access, std::span<const Variant> args,
               const Locale& locale);

}  // namespace library
}  // namespace vornel
