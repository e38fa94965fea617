#include "library/dispatch.h"

#include "runtime/runtime_error.h"

namespace vornel::library {
namespace {

[[nodiscard]] char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Names are compared as the automation runtime compares them: ASCII letters without regard to
// case, every other character exactly.
[[nodiscard]] bool SameName(TextView a, TextView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

[[nodiscard]] bool Allows(const Member& member, Access access) {
    return (member.access & static_cast<std::uint8_t>(access)) != 0;
}

}  // namespace

const Member* FindMember(TextView name) {
    for (const Member& member : Members()) {
        if (SameName(member.name, name)) {
            return &member;
        }
    }
    return nullptr;
}

const Member* FindMember(std::int32_t dispId) {
    for (const Member& member : Members()) {
        if (member.dispId == dispId) {
            return &member;
        }
    }
    return nullptr;
}

Variant Invoke(Ostrel& control, const Member& member, Access access, std::span<const Variant> args,
               const Locale& locale) {
    // The checks run in the order a dispatch interface makes them: the kind of use, then the
    // number of arguments, then the kind of value.
    if (!Allows(member, access)) {
        Raise(ErrorCode::kNotSupported);
    }
    switch (access) {
        case Access::kGet:
            if (!args.empty()) {
                Raise(ErrorCode::kWrongArgumentCount);
            }
            return member.get(control);
        case Access::kLet:
        case Access::kSet:
            if (args.size() != 1) {
                Raise(ErrorCode::kWrongArgumentCount);
            }
            // An object assigned by value, or a plain value assigned by reference.
            if (args[0].IsObject() != (access == Access::kSet)) {
                Raise(ErrorCode::kTypeMismatch);
            }
            member.put(control, args[0], locale);
            return Variant();
        case Access::kCall:
            if (args.size() != member.arity) {
                Raise(ErrorCode::kWrongArgumentCount);
            }
            return member.call(control, args, locale);
    }
    Raise(ErrorCode::kNotSupported);
}

}  // namespace vornel::library
