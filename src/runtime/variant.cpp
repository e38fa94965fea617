// The Variant coercions, as the runtime converts an argument to a parameter's type.
#include "runtime/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/ascii.h"
#include "runtime/decimal.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// "True" and "False" in any case, blanks around them allowed. Only a conversion to Boolean
// reads them: to a number they are words like any other, refused with Type mismatch.
std::optional<bool> ReadBooleanWord(TextView text) {
    // Narrows [begin, end) from both sides: for "  True " begin stops at 2 and end at 6, so the
    // word is the 4 characters between.
    std::size_t begin = 0;
    while (begin < text.size() && ascii::IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    // The end > begin test stops the scan on an empty or all-blank text; the word is then empty,
    // matches neither name and gives nullopt.
    while (end > begin && ascii::IsBlank(text[end - 1])) {
        --end;
    }
    const TextView word = text.substr(begin, end - begin);
    if (ascii::EqualsIgnoringCase(word, u"true")) {
        return true;
    }
    if (ascii::EqualsIgnoringCase(word, u"false")) {
        return false;
    }
    return std::nullopt;
}

// Half to even, then the range of the integer type; a NaN is out of every range.
template <class Int>
Int RoundToInteger(double value) {
    // nearbyint follows the current rounding mode, which by default is half to even: 2.5 gives 2
    // and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Checked after rounding, so for a 16-bit target 32767.4 passes as 32767 while 32767.5 becomes
    // 32768 and overflows. The test is written as a negated "in range" because every comparison
    // with a NaN is false. It must come before the cast, which is undefined for a value out of
    // range.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        Raise(ErrorCode::kOverflow);
    }
    return static_cast<Int>(rounded);
}

// The count of ten-thousandths to whole units, half to even, exactly.
template <class Int>
Int RoundToInteger(Currency value) {
    const std::int64_t count = value.GetTenThousandths();
    // Division truncates toward zero and the remainder takes the sign of the count: -35000 (-3.5)
    // gives units -3 and rest -5000.
    std::int64_t units = count / 10000;
    const std::int64_t rest = count % 10000;
    const std::int64_t half = rest < 0 ? -rest : rest;
    // Exactly half moves away from zero only when units is odd: 25000 stays 2, 35000 becomes 4 and
    // -35000 becomes -4. The direction comes from rest, not units, since -6000 (-0.6) has units 0
    // and must still become -1.
    if (half > 5000 || (half == 5000 && units % 2 != 0)) {
        units += rest < 0 ? -1 : 1;
    }
    if (units < std::numeric_limits<Int>::min() || units > std::numeric_limits<Int>::max()) {
        Raise(ErrorCode::kOverflow);
    }
    return static_cast<Int>(units);
}

void AppendInteger(Text& out, std::int64_t value) {
    // The longest 64-bit value, the minimum with its sign, takes 20 characters, so to_chars can't
    // run out of room. It writes no terminator; written.ptr marks the end, and append widens each
    // ASCII character to UTF-16.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

// A double too large for a float is an overflow; an infinity stays one.
float NarrowToSingle(double value) {
    const auto narrowed = static_cast<float>(value);
    // Testing the source as well tells an overflow from an infinity that was passed in: 1e39
    // narrows to infinity and raises, an infinite double goes through.
    if (std::isinf(narrowed) && !std::isinf(value)) {
        Raise(ErrorCode::kOverflow);
    }
    return narrowed;
}

}  // namespace

// The locale matters only to the Single, Double and Currency cases; integers and the Boolean words
// come out the same in every locale.
Text Variant::ToText(const Locale& locale) const {
    Text out;
    switch (GetType()) {
        case VariantType::kEmpty:
            return out;
        case VariantType::kNull:
            // Raise never returns, so this case can't fall through into the next.
            Raise(ErrorCode::kInvalidUseOfNull);
        case VariantType::kInteger:
            AppendInteger(out, Get<std::int16_t>());
            return out;
        case VariantType::kLong:
            AppendInteger(out, Get<std::int32_t>());
            return out;
        case VariantType::kSingle:
            // The float's own shortest digits: 0.1f is "0.1", not the double's 0.100000001...
            rt::detail::AppendNumberText(out, Get<float>(), locale.decimalSeparator);
            return out;
        case VariantType::kDouble:
            rt::detail::AppendNumberText(out, Get<double>(), locale.decimalSeparator);
            return out;
        case VariantType::kCurrency:
            return rt::CurrencyToText(Get<Currency>(), locale);
        case VariantType::kString:
            return Get<Text>();
        case VariantType::kBoolean:
            return Get<bool>() ? u"True" : u"False";
        case VariantType::kObject:
            // Leaves the switch for the Type mismatch below it.
            break;
    }
    Raise(ErrorCode::kTypeMismatch);
}

// The common route for the numeric conversions: ToInteger, ToLong, ToSingle, ToCurrency and
// ToBoolean end here for the types they don't handle themselves, so the errors for Null and
// objects raised here are theirs too.
double Variant::ToDouble(const Locale& locale) const {
    switch (GetType()) {
        case VariantType::kEmpty:
            return 0;
        case VariantType::kNull:
            Raise(ErrorCode::kInvalidUseOfNull);
        case VariantType::kInteger:
            return Get<std::int16_t>();
        case VariantType::kLong:
            return Get<std::int32_t>();
        case VariantType::kSingle:
            return Get<float>();
        case VariantType::kDouble:
            return Get<double>();
        case VariantType::kCurrency:
            return Get<Currency>().ToDouble();
        case VariantType::kString:
            return rt::TextToDouble(Get<Text>(), locale);
        case VariantType::kBoolean:
            // True is -1 as a number, and so also for the integer, Single and Currency targets
            // that come through here.
            return Get<bool>() ? -1 : 0;
        case VariantType::kObject:
            break;
    }
    Raise(ErrorCode::kTypeMismatch);
}

std::int16_t Variant::ToInteger(const Locale& locale) const {
    // A key code or a button handed back by the host unchanged.
    if (const auto* value = GetIf<std::int16_t>()) {
        return *value;
    }
    // Rounds from the exact ten-thousandths, so a half is judged without passing through a double.
    if (const auto* amount = GetIf<Currency>()) {
        return RoundToInteger<std::int16_t>(*amount);
    }
    // A Long also comes this way: a double holds every 32-bit value exactly, so 40000 reaches the
    // range check intact and raises Overflow.
    return RoundToInteger<std::int16_t>(ToDouble(locale));
}

std::int32_t Variant::ToLong(const Locale& locale) const {
    if (const auto* value = GetIf<std::int32_t>()) {
        return *value;
    }
    // Widening a 16-bit value can't overflow, so it needs no range check.
    if (const auto* value = GetIf<std::int16_t>()) {
        return *value;
    }
    if (const auto* amount = GetIf<Currency>()) {
        return RoundToInteger<std::int32_t>(*amount);
    }
    return RoundToInteger<std::int32_t>(ToDouble(locale));
}

float Variant::ToSingle(const Locale& locale) const {
    // A Single survives the trip through double unchanged, as every float is exactly representable
    // there.
    return NarrowToSingle(ToDouble(locale));
}

Currency Variant::ToCurrency(const Locale& locale) const {
    switch (GetType()) {
        case VariantType::kInteger:
            // Widened to 64 bits before multiplying; for the Long case below, a 32-bit product
            // would already overflow at 214749 * 10000.
            return Currency::FromTenThousandths(std::int64_t{Get<std::int16_t>()} * 10000);
        case VariantType::kLong:
            return Currency::FromTenThousandths(std::int64_t{Get<std::int32_t>()} * 10000);
        case VariantType::kCurrency:
            return Get<Currency>();
        case VariantType::kString:
            // Read exactly from the digits, so "15.24" is 15.24 to the last ten-thousandth.
            return rt::TextToCurrency(Get<Text>(), locale);
        default:
            return Currency::FromDouble(ToDouble(locale));
    }
}

bool Variant::ToBoolean(const Locale& locale) const {
    if (const auto* amount = GetIf<Currency>()) {
        // Compares the exact count, so the smallest amount, 0.0001 with a count of 1, is already
        // True.
        return amount->GetTenThousandths() != 0;
    }
    if (const bool* flag = GetIf<bool>()) {
        return *flag;
    }
    if (const Text* text = GetIf<Text>()) {
        if (const std::optional<bool> word = ReadBooleanWord(*text)) {
            return *word;
        }
    }
    // A NaN is not 0, so it is True.
    return ToDouble(locale) != 0;
}

ObjectRef Variant::ToObject() const {
    // Tested first so that Null gets its own error instead of the Type mismatch that Empty and the
    // other non-objects get. A null reference held as an object is returned as it is.
    if (IsNull()) {
        Raise(ErrorCode::kInvalidUseOfNull);
    }
    if (const auto* object = GetIf<ObjectRef>()) {
        return *object;
    }
    Raise(ErrorCode::kTypeMismatch);
}

Variant Variant::ConvertTo(VariantType type, const Locale& locale) const {
    // Each case hands the constructor the exact C++ type of its target, which selects the
    // alternative and so the type of the result.
    switch (type) {
        case VariantType::kInteger:
            return Variant(ToInteger(locale));
        case VariantType::kLong:
            return Variant(ToLong(locale));
        case VariantType::kSingle:
            return Variant(ToSingle(locale));
        case VariantType::kDouble:
            return Variant(ToDouble(locale));
        case VariantType::kCurrency:
            return Variant(ToCurrency(locale));
        case VariantType::kString:
            return Variant(ToText(locale));
        case VariantType::kBoolean:
            return Variant(ToBoolean(locale));
        default:
            // No check is made here: a Long converted to kObject comes back as the same Long,
            // where ToObject would raise.
            return *this;
    }
}

}  // namespace vornel
