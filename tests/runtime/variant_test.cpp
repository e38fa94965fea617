/*
 * Pins down how a Variant takes its type from the C++ value it is built from, and how it converts
 * to each other type. Numbers and texts are converted under a locale, which decides the decimal
 * separator. A conversion either gives a value or raises one of three errors: type mismatch for
 * what cannot be read as the target, overflow for what does not fit it, and invalid use of Null.
 * The larger sets of cases are tables whose row name is traced, so a failure tells its row.
 */
#include "runtime/variant.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "runtime/expect_runtime_error.h"

namespace vornel {
namespace {

constexpr Locale kPoint{u'.'};
constexpr Locale kComma{u','};

// An Object with nothing of its own, so that a test can hold a live reference.
class Thing : public Object {};

// Builds a Currency from its scaled integer, so no rounding of a double can blur the expected
// value: 152400 stands for 15.24.
Variant Amount(std::int64_t tenThousandths) {
    return Variant(Currency::FromTenThousandths(tenThousandths));
}

// The exact C++ type decides, hence the explicit integer widths and the `f` suffix: 1.0f is held
// as a Single, 1.0 as a Double.
TEST(VariantTest, HoldsItsTypeInPublishedOrder) {
    EXPECT_EQ(Variant().GetType(), VariantType::kEmpty);
    EXPECT_EQ(Variant(Null{}).GetType(), VariantType::kNull);
    EXPECT_EQ(Variant(std::int16_t{1}).GetType(), VariantType::kInteger);
    EXPECT_EQ(Variant(std::int32_t{1}).GetType(), VariantType::kLong);
    EXPECT_EQ(Variant(1.0f).GetType(), VariantType::kSingle);
    EXPECT_EQ(Variant(1.0).GetType(), VariantType::kDouble);
    EXPECT_EQ(Amount(1).GetType(), VariantType::kCurrency);
    // A pointer converts to bool by a standard conversion, which overload resolution prefers to
    // building a text, so this guards against a literal ending up as a Boolean.
    EXPECT_EQ(Variant(u"a").GetType(), VariantType::kString);
    EXPECT_EQ(Variant(true).GetType(), VariantType::kBoolean);
    // A reference to no object still has the object type; it is not Empty.
    EXPECT_EQ(Variant(ObjectRef()).GetType(), VariantType::kObject);
}

struct ToTextCase {
    const char* name;
    Variant value;
    Locale locale;
    TextView expected;
};

// The locale changes the separator of numbers and amounts, while a held text comes back untouched,
// blanks and comma included. A Single is written with the fewest digits that identify it as a
// Single: 0.1f gives "0.1", not the longer digits of its value as a double. An amount below 1
// keeps its leading zero: -300 ten-thousandths give "-0,03".
TEST(VariantTest, ToText) {
    const ToTextCase cases[] = {
        {"Empty", Variant(), kPoint, u""},
        {"Integer", Variant(std::int16_t{-32768}), kPoint, u"-32768"},
        {"Long", Variant(std::int32_t{2147483647}), kPoint, u"2147483647"},
        {"SingleShortest", Variant(0.1f), kPoint, u"0.1"},
        {"SingleLarge", Variant(1e20f), kPoint, u"1E+20"},
        {"Double", Variant(6.55957), kPoint, u"6.55957"},
        {"DoubleComma", Variant(6.55957), kComma, u"6,55957"},
        {"DoubleWhole", Variant(1.0), kComma, u"1"},
        {"Currency", Amount(152400), kPoint, u"15.24"},
        {"CurrencyComma", Amount(-300), kComma, u"-0,03"},
        {"String", Variant(u" 12,5 "), kPoint, u" 12,5 "},
        {"True", Variant(true), kPoint, u"True"},
        {"False", Variant(false), kPoint, u"False"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.ToText(row.locale), row.expected);
    }
}

TEST(VariantTest, ToDouble) {
    EXPECT_EQ(Variant().ToDouble(kPoint), 0);
    EXPECT_EQ(Variant(std::int16_t{-7}).ToDouble(kPoint), -7);
    // Widening keeps the Single's exact value, which differs from the double 0.1, so the
    // expectation is widened in the same way.
    EXPECT_EQ(Variant(0.1f).ToDouble(kPoint), static_cast<double>(0.1f));
    EXPECT_EQ(Amount(152400).ToDouble(kPoint), 15.24);
    EXPECT_EQ(Variant(true).ToDouble(kPoint), -1);
    EXPECT_EQ(Variant(false).ToDouble(kPoint), 0);
    // Texts are read in the locale; "True" and "False" are words, not numbers.
    EXPECT_EQ(Variant(u" 1,5 ").ToDouble(kComma), 1.5);
    // A point is still read as a decimal point when the locale's separator is a comma. The reverse
    // does not hold: "1,5" is a mismatch under the point locale.
    EXPECT_EQ(Variant(u"1.5e3").ToDouble(kComma), 1500);
    EXPECT_RUNTIME_ERROR(Variant(u"True").ToDouble(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u" false ").ToDouble(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u"1,5").ToDouble(kPoint), ErrorCode::kTypeMismatch);
    // An empty text is a mismatch, unlike an Empty Variant, which gives 0.
    EXPECT_RUNTIME_ERROR(Variant(u"").ToDouble(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u"Truth").ToDouble(kPoint), ErrorCode::kTypeMismatch);
    // Well-formed but beyond the range of a double: this is an overflow, not a mismatch and not
    // infinity.
    EXPECT_RUNTIME_ERROR(Variant(u"1e400").ToDouble(kPoint), ErrorCode::kOverflow);
}

struct ToIntegerCase {
    const char* name;
    Variant value;
    std::int16_t expected;
};

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Amounts follow the same rule on
// their scaled integer, so 25000 (2.5) gives 2 but 25001 (2.5001) gives 3. Rounding comes before
// the range check, which is why -32768.5 is accepted: its even neighbour -32768 still fits.
TEST(VariantTest, ToIntegerRoundsHalfToEven) {
    const ToIntegerCase cases[] = {
        {"Empty", Variant(), 0},
        {"HalfDown", Variant(2.5), 2},
        {"HalfUp", Variant(3.5), 4},
        {"NegativeHalf", Variant(-2.5), -2},
        {"AboveHalf", Variant(2.5000001), 3},
        {"Single", Variant(1.5f), 2},
        {"Largest", Variant(32767.4), 32767},
        {"SmallestByEvenHalf", Variant(-32768.5), -32768},
        {"CurrencyHalfDown", Amount(25000), 2},
        {"CurrencyHalfUp", Amount(35000), 4},
        {"CurrencyNegativeHalf", Amount(-25000), -2},
        {"CurrencyAboveHalf", Amount(25001), 3},
        {"Text", Variant(u"2.5"), 2},
        {"True", Variant(true), -1},
        {"Long", Variant(std::int32_t{-32768}), -32768},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.ToInteger(kPoint), row.expected);
    }
}

// The limit applies to the rounded value: 32767.5 is a tie whose even neighbour is 32768, one too
// many, and the amount 327675000 is the same number. NaN and infinity have no integer value and
// count as overflow.
TEST(VariantTest, ToIntegerAndToLongOverflow) {
    EXPECT_RUNTIME_ERROR(Variant(32767.5).ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(-32768.6).ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(std::int32_t{40000}).ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Amount(327675000).ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(u"1e5").ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(NAN).ToInteger(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(2147483647.5).ToLong(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Amount(std::numeric_limits<std::int64_t>::max()).ToLong(kPoint),
                         ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(INFINITY).ToLong(kPoint), ErrorCode::kOverflow);
}

// Both ends of the range are reached by a tie that rounds inwards: 2147483646.5 goes down to the
// even 2147483646, and -2147483648.5 goes up to -2147483648.
TEST(VariantTest, ToLongRoundsHalfToEven) {
    EXPECT_EQ(Variant(2147483646.5).ToLong(kPoint), 2147483646);
    EXPECT_EQ(Variant(-2147483648.5).ToLong(kPoint), -2147483648);
    EXPECT_EQ(Amount(-21474836485000).ToLong(kPoint), -2147483648);
    EXPECT_EQ(Variant(u" 40000 ").ToLong(kPoint), 40000);
    EXPECT_EQ(Variant(std::int16_t{-5}).ToLong(kPoint), -5);
}

TEST(VariantTest, ToSingle) {
    EXPECT_EQ(Variant(1.5).ToSingle(kPoint), 1.5f);
    EXPECT_EQ(Variant(u"3.4e38").ToSingle(kPoint), 3.4e38f);
    // INFINITY is a float constant, so this value is already a Single and passes through. A finite
    // 1e39 is beyond the largest float, about 3.4e38, and overflows instead of becoming infinite.
    EXPECT_EQ(Variant(INFINITY).ToSingle(kPoint), INFINITY);
    EXPECT_RUNTIME_ERROR(Variant(1e39).ToSingle(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(u"-1e39").ToSingle(kPoint), ErrorCode::kOverflow);
}

// Results are compared as ten-thousandths, which are exact. Finer values are rounded to the
// nearest one, ties to even: "0.00015" is 1.5 of them and gives 2, while 0.03125 is 312.5 and
// gives 312.
TEST(VariantTest, ToCurrency) {
    EXPECT_EQ(Variant(u"15.24").ToCurrency(kPoint).GetTenThousandths(), 152400);
    EXPECT_EQ(Variant(u"15,24").ToCurrency(kComma).GetTenThousandths(), 152400);
    EXPECT_EQ(Variant(u"0.00015").ToCurrency(kPoint).GetTenThousandths(), 2);
    EXPECT_EQ(Variant(15.24).ToCurrency(kPoint).GetTenThousandths(), 152400);
    EXPECT_EQ(Variant(0.03125).ToCurrency(kPoint).GetTenThousandths(), 312);
    EXPECT_EQ(Variant(std::int16_t{-5}).ToCurrency(kPoint).GetTenThousandths(), -50000);
    EXPECT_EQ(Variant(std::int32_t{2147483647}).ToCurrency(kPoint).GetTenThousandths(),
              21474836470000);
    EXPECT_EQ(Variant(true).ToCurrency(kPoint).GetTenThousandths(), -10000);
    EXPECT_EQ(Variant().ToCurrency(kPoint).GetTenThousandths(), 0);
    EXPECT_EQ(Amount(7).ToCurrency(kPoint).GetTenThousandths(), 7);
    EXPECT_RUNTIME_ERROR(Variant(1e300).ToCurrency(kPoint), ErrorCode::kOverflow);
    // One ten-thousandth more than a 64-bit scaled integer can hold.
    EXPECT_RUNTIME_ERROR(Variant(u"922337203685477.5808").ToCurrency(kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Variant(u"abc").ToCurrency(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u"True").ToCurrency(kPoint), ErrorCode::kTypeMismatch);
}

// Any value other than zero is true, without rounding first: 0.1 and the smallest amount, 0.0001,
// are true, and so is NaN. Texts may be the words, in any case and with blanks around them, or a
// number in the locale; others, the empty text too, are a mismatch.
TEST(VariantTest, ToBoolean) {
    EXPECT_FALSE(Variant().ToBoolean(kPoint));
    EXPECT_FALSE(Variant(0.0).ToBoolean(kPoint));
    EXPECT_TRUE(Variant(0.1).ToBoolean(kPoint));
    EXPECT_TRUE(Variant(NAN).ToBoolean(kPoint));
    EXPECT_TRUE(Variant(std::int16_t{-1}).ToBoolean(kPoint));
    EXPECT_TRUE(Amount(1).ToBoolean(kPoint));
    EXPECT_FALSE(Amount(0).ToBoolean(kPoint));
    EXPECT_TRUE(Variant(true).ToBoolean(kPoint));
    EXPECT_TRUE(Variant(u"True").ToBoolean(kPoint));
    EXPECT_TRUE(Variant(u" true ").ToBoolean(kPoint));
    EXPECT_FALSE(Variant(u"FALSE").ToBoolean(kPoint));
    EXPECT_FALSE(Variant(u"0").ToBoolean(kPoint));
    EXPECT_TRUE(Variant(u"0,5").ToBoolean(kComma));
    EXPECT_RUNTIME_ERROR(Variant(u"yes").ToBoolean(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u"").ToBoolean(kPoint), ErrorCode::kTypeMismatch);
}

// Null has an error of its own for each target, even for an object, where Empty gives a type
// mismatch.
TEST(VariantTest, NullIsInvalidForEveryTarget) {
    const Variant null{Null{}};
    EXPECT_RUNTIME_ERROR(null.ToText(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToInteger(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToLong(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToSingle(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToDouble(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToCurrency(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToBoolean(kPoint), ErrorCode::kInvalidUseOfNull);
    EXPECT_RUNTIME_ERROR(null.ToObject(), ErrorCode::kInvalidUseOfNull);
}

TEST(VariantTest, ObjectsConvertOnlyToObjects) {
    const auto thing = std::make_shared<Thing>();
    // The braces matter: with parentheses this would declare a function that takes an ObjectRef
    // named `thing`.
    const Variant object{ObjectRef(thing)};
    EXPECT_EQ(object.ToObject(), thing);
    EXPECT_EQ(Variant(ObjectRef()).ToObject(), nullptr);  // Nothing
    EXPECT_RUNTIME_ERROR(object.ToText(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToInteger(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToLong(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToSingle(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToDouble(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToCurrency(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(object.ToBoolean(kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant().ToObject(), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(u"x").ToObject(), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Variant(5.0).ToObject(), ErrorCode::kTypeMismatch);
}

}  // namespace
}  // namespace vornel
