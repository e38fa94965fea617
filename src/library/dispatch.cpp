#include "library/dispatch.h"

#include "runtime/runtime_error.h"

namespace vornel::library {

Variant Invoke(Ostrel& control, const MemberRow& member, Access access,
               std::span<const Variant> args, const Locale& locale) {
    // The checks run in the order a dispatch interface makes them: the kind of use, then the
    // number of arguments, then the kind of value.
    if (!member.Allows(access)) {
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
