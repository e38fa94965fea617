// Conversion through the euro: the converted amount and the tooltip's rounding figure.
#include "currency/convert_currency.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "currency/conversion_reference.h"
#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

const Locale kPoint{u'.'};
const Locale kComma{u','};

constexpr std::int16_t kEUR = 0;
constexpr std::int16_t kDEM = 3;
constexpr std::int16_t kFRF = 7;
constexpr std::int16_t kITL = 11;

// An amount given in ten-thousandths, so every figure below is exact.
constexpr Currency Cy(std::int64_t tenThousandths) {
    return Currency::FromTenThousandths(tenThousandths);
}

struct Tables {
    CodeTable codes;
    RateTable rates;
};

// The built-in table, as an empty settings store loads it.
Tables DefaultTables() {
    Tables tables;
    for (std::int32_t i = 0; i < 16; ++i) {
        tables.codes(i) = kCurrencies[static_cast<std::size_t>(i)].code;
        tables.rates(i) = kCurrencies[static_cast<std::size_t>(i)].defaultRate;
    }
    return tables;
}

using ::vornel::testing::ExpectRuntimeError;

struct ConversionCase {
    const char* name;
    std::int64_t amount;  // ten-thousandths
    std::int16_t moneyRef;
    std::int16_t moneyTarget;
    std::int64_t expected;  // ten-thousandths
    TextView toolTip;
};

constexpr ConversionCase kConversionCases[] = {
    // The converted amount at two decimals; after "/" the rounding difference times the
    // reference rate, at two decimals, written without trailing zeros.
    {"FrancToEuro", 100'0000, kFRF, kEUR, 15'2400, u"15.24 EUR/-0.03"},
    {"EuroToFranc", 15'2400, kEUR, kFRF, 99'9700, u"99.97 FRF/0"},
    {"FrancToMark", 1000'0000, kFRF, kDEM, 298'1600, u"298.16 DEM/-0.03"},
    {"NegativeFranc", -100'0000, kFRF, kEUR, -15'2400, u"-15.24 EUR/0.03"},
    {"Zero", 0, kFRF, kEUR, 0, u"0 EUR/0"},
    {"NoTrailingZero", 1234'5000, kFRF, kEUR, 188'2000, u"188.2 EUR/0.01"},
    {"EuroToEuro", 10'0000, kEUR, kEUR, 10'0000, u"10 EUR/0"},
    // The same currency on both sides still passes through the euro at four decimals:
    // 1000 / 1936.27 = 0.5165, x 1936.27 = 1000.0835, rounding -0.0035 x 1936.27 = -6.776945.
    {"LireToLire", 1000'0000, kITL, kITL, 1000'0800, u"1000.08 ITL/-6.78"},
    // Ties at the third decimal go away from zero, in the amount and in the figure.
    {"TieAwayFromZero", 1250, kEUR, kEUR, 1300, u"0.13 EUR/0.01"},
    {"NegativeTieAwayFromZero", -1250, kEUR, kEUR, -1300, u"-0.13 EUR/-0.01"},
    {"JustBelowTie", 1249, kEUR, kEUR, 1200, u"0.12 EUR/0"},
    // The smallest amounts round to zero; a figure that rounds to zero has no "-".
    {"SmallestAmount", 1, kEUR, kEUR, 0, u"0 EUR/0"},
    {"SmallestNegativeAmount", -1, kEUR, kEUR, 0, u"0 EUR/0"},
    {"SmallestFrancs", 1, kFRF, kEUR, 0, u"0 EUR/0"},
    // Large amounts: 476e9 euros are the most that fit in lire (476e9 x 1936.27 < 9.22e14).
    {"LargeEuros", 100'000'000'000'000'0000, kEUR, kEUR, 100'000'000'000'000'0000,
     u"100000000000000 EUR/0"},
    {"MostEurosInLire", 476'000'000'000'0000, kEUR, kITL, 921'664'520'000'000'0000,
     u"921664520000000 ITL/0"},
    // Rounded from the amount's own four decimals: 286367007.87 x 1936.27 = 554483846328.4449,
    // which is .44 (its double's shortest text, 554483846328.445, would make it .45) and leaves
    // -0.0049 x 1 after "/".
    {"LargeAmountRoundsItsOwnDecimals", 286'367'007'8700, kEUR, kITL, 554'483'846'328'4400,
     u"554483846328.44 ITL/0"},
    {"LargeNegativeAmount", -286'367'007'8700, kEUR, kITL, -554'483'846'328'4400,
     u"-554483846328.44 ITL/0"},
};

class ConvertCurrencyTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertCurrencyTest, ConvertsThroughTheEuro) {
    const ConversionCase& row = GetParam();
    Tables tables = DefaultTables();
    const Conversion result = ConvertCurrency(Cy(row.amount), row.moneyRef, row.moneyTarget,
                                              tables.rates, tables.codes, kPoint);
    EXPECT_EQ(result.value.GetTenThousandths(), row.expected);
    EXPECT_EQ(TextToUtf8(result.toolTip), TextToUtf8(row.toolTip));
}

INSTANTIATE_TEST_SUITE_P(Rows, ConvertCurrencyTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 francs into every currency, worked out by hand. e = 100 / 6.55957 = 15.24490...,
// 15.2449 at four decimals; c = 15.2449 x rate at four decimals (halves to even); v = c at two
// decimals (halves away from zero); k = 6.55957 x (v - c) at two decimals.
struct FrancCase {
    std::int16_t target;
    std::int64_t expected;  // ten-thousandths
    TextView toolTip;
};

constexpr FrancCase kHundredFrancs[] = {
    // c = 15.2449; v - c = -0.0049; k = -0.032141893.
    {0, 15'2400, u"15.24 EUR/-0.03"},
    // 15.2449 x 13.7603 = 209.77439747 -> 209.7744; -0.0044 -> k = -0.028862108.
    {1, 209'7700, u"209.77 ATS/-0.03"},
    // 15.2449 x 40.3399 = 614.97774151 -> 614.9777; v = 614.98; 0.0023 -> k = 0.015087011.
    {2, 614'9800, u"614.98 BEF/0.02"},
    // 15.2449 x 1.95583 = 29.816432767 -> 29.8164; v = 29.82; 0.0036 -> k = 0.023614452.
    {3, 29'8200, u"29.82 DEM/0.02"},
    // 15.2449 x 7.46038 = 113.732747062 -> 113.7327; -0.0027 -> k = -0.017710839.
    {4, 113'7300, u"113.73 DKK/-0.02"},
    // 15.2449 x 166.386 = 2536.5379314 -> 2536.5379; v = 2536.54; 0.0021 -> k = 0.013775097.
    {5, 2536'5400, u"2536.54 ESP/0.01"},
    // 15.2449 x 5.94573 = 90.642059277 -> 90.6421; v = 90.64; -0.0021 -> k = -0.013775097.
    {6, 90'6400, u"90.64 FIM/-0.01"},
    // 15.2449 x 6.55957 = 99.999988693 -> 100.0000; v = 100; k = 0.
    {7, 100'0000, u"100 FRF/0"},
    // 15.2449 x 0.705455 = 10.7545909295 -> 10.7546; v = 10.75; -0.0046 -> k = -0.030174022.
    {8, 10'7500, u"10.75 GBP/-0.03"},
    // 15.2449 x 353.109 = 5383.1113941 -> 5383.1114; -0.0014 -> k = -0.009183398.
    {9, 5383'1100, u"5383.11 GRD/-0.01"},
    // 15.2449 x 0.787564 = 12.0063344236 -> 12.0063; v = 12.01; 0.0037 -> k = 0.024270409.
    {10, 12'0100, u"12.01 IEP/0.02"},
    // 15.2449 x 1936.27 = 29518.242523 -> 29518.2425; -0.0025 -> k = -0.016398925.
    {11, 29518'2400, u"29518.24 ITL/-0.02"},
    // The same rate as the Belgian franc.
    {12, 614'9800, u"614.98 LUF/0.02"},
    // 15.2449 x 2.20371 = 33.595338579 -> 33.5953; v = 33.60; 0.0047 -> k = 0.030829979.
    {13, 33'6000, u"33.6 NLG/0.03"},
    // 15.2449 x 200.482 = 3056.3280418 -> 3056.3280; v = 3056.33; 0.0020 -> k = 0.01311914.
    {14, 3056'3300, u"3056.33 PTE/0.01"},
    // 15.2449 x 9.48803 = 144.644068547 -> 144.6441; -0.0041 -> k = -0.026894237.
    {15, 144'6400, u"144.64 SEC/-0.03"},
};

TEST(ConvertCurrency, HundredFrancsIntoEveryCurrency) {
    for (const FrancCase& row : kHundredFrancs) {
        SCOPED_TRACE(row.target);
        Tables tables = DefaultTables();
        const Conversion result =
            ConvertCurrency(Cy(100'0000), kFRF, row.target, tables.rates, tables.codes, kPoint);
        EXPECT_EQ(result.value.GetTenThousandths(), row.expected);
        EXPECT_EQ(TextToUtf8(result.toolTip), TextToUtf8(row.toolTip));
    }
}

// Every pair converts; the result is the exact quotient and product up to the four-decimal
// steps and the final rounding, and the tooltip starts with that result and the target's code.
TEST(ConvertCurrency, EveryPairConverts) {
    constexpr std::int64_t kAmounts[] = {100, 100'0000, 1'000'000'0000};
    for (std::int16_t from = 0; from < 16; ++from) {
        for (std::int16_t to = 0; to < 16; ++to) {
            for (std::int64_t amount : kAmounts) {
                SCOPED_TRACE(::testing::Message() << from << " -> " << to << " " << amount);
                Tables tables = DefaultTables();
                const Conversion result =
                    ConvertCurrency(Cy(amount), from, to, tables.rates, tables.codes, kPoint);
                const double rateFrom = kCurrencies[static_cast<std::size_t>(from)].defaultRate;
                const double rateTo = kCurrencies[static_cast<std::size_t>(to)].defaultRate;
                const double exact = static_cast<double>(amount) / 10'000 / rateFrom * rateTo;
                EXPECT_NEAR(result.value.ToDouble(), exact, 0.00005 * rateTo + 0.00501);
                const Text head = rt::CurrencyToText(result.value, kPoint) + u" " +
                                  Text(kCurrencies[static_cast<std::size_t>(to)].code) + u"/";
                EXPECT_EQ(TextToUtf8(result.toolTip.substr(0, head.size())), TextToUtf8(head));
            }
        }
    }
}

TEST(ConvertCurrency, CommaLocale) {
    Tables tables = DefaultTables();
    Conversion result =
        ConvertCurrency(Cy(100'0000), kFRF, kEUR, tables.rates, tables.codes, kComma);
    EXPECT_EQ(result.value, Cy(15'2400));
    EXPECT_EQ(result.toolTip, u"15,24 EUR/-0,03");
    result = ConvertCurrency(Cy(1000'0000), kITL, kITL, tables.rates, tables.codes, kComma);
    EXPECT_EQ(result.value, Cy(1000'0800));
    EXPECT_EQ(result.toolTip, u"1000,08 ITL/-6,78");
    result = ConvertCurrency(Cy(1234'5000), kFRF, kEUR, tables.rates, tables.codes, kComma);
    EXPECT_EQ(result.toolTip, u"188,2 EUR/0,01");
}

// Rates loaded from the store may be anything; a zero reference rate is taken as 1, and the
// table is only read.
TEST(ConvertCurrency, ZeroReferenceRateCountsAsOne) {
    Tables tables = DefaultTables();
    tables.rates(kFRF) = 0;
    const Conversion result =
        ConvertCurrency(Cy(100'0000), kFRF, kEUR, tables.rates, tables.codes, kPoint);
    EXPECT_EQ(result.value, Cy(100'0000));
    EXPECT_EQ(result.toolTip, u"100 EUR/0");
    EXPECT_EQ(tables.rates(kFRF), 0);
}

// The zero guard keeps the 1 in the caller's table; other rates, negative ones included, stay.
TEST(GuardReferenceRate, TurnsOnlyAZeroReferenceRateIntoOne) {
    Tables tables = DefaultTables();
    tables.rates(kFRF) = 0;
    tables.rates(kDEM) = 0;
    tables.rates(kITL) = -1;
    GuardReferenceRate(tables.rates, kFRF);
    GuardReferenceRate(tables.rates, kITL);
    EXPECT_EQ(tables.rates(kFRF), 1);
    EXPECT_EQ(tables.rates(kDEM), 0);
    EXPECT_EQ(tables.rates(kITL), -1);
    ExpectRuntimeError([&] { GuardReferenceRate(tables.rates, 16); },
                       ErrorCode::kSubscriptOutOfRange);
}

TEST(ConvertCurrency, UnusualRates) {
    struct RateCase {
        const char* name;
        std::int16_t index;
        double rate;
        std::int64_t expected;
        TextView toolTip;
    };
    constexpr RateCase kRates[] = {
        // A zero target rate gives 0.
        {"ZeroTarget", kEUR, 0, 0, u"0 EUR/0"},
        {"TinyTarget", kEUR, 1e-9, 0, u"0 EUR/0"},
        // -15.2449 -> -15.24; the figure 6.55957 x 0.0049 keeps the reference rate's sign.
        {"NegativeTarget", kEUR, -1, -15'2400, u"-15.24 EUR/0.03"},
        {"NegativeReference", kFRF, -6.55957, -15'2400, u"-15.24 EUR/-0.03"},
    };
    for (const RateCase& row : kRates) {
        SCOPED_TRACE(row.name);
        Tables tables = DefaultTables();
        tables.rates(row.index) = row.rate;
        const Conversion result =
            ConvertCurrency(Cy(100'0000), kFRF, kEUR, tables.rates, tables.codes, kPoint);
        EXPECT_EQ(result.value.GetTenThousandths(), row.expected);
        EXPECT_EQ(TextToUtf8(result.toolTip), TextToUtf8(row.toolTip));
        EXPECT_EQ(tables.rates(row.index), row.rate);
    }
}

TEST(ConvertCurrency, IndexOutOfRange) {
    struct IndexCase {
        const char* name;
        std::int16_t moneyRef;
        std::int16_t moneyTarget;
    };
    constexpr IndexCase kIndices[] = {
        {"ReferenceSixteen", 16, kEUR},  {"ReferenceNegative", -1, kEUR},
        {"ReferenceMaximum", 32767, 99}, {"TargetSixteen", kFRF, 16},
        {"TargetMinimum", kFRF, -32768},
    };
    for (const IndexCase& row : kIndices) {
        SCOPED_TRACE(row.name);
        Tables tables = DefaultTables();
        ExpectRuntimeError(
            [&] {
                static_cast<void>(ConvertCurrency(Cy(100'0000), row.moneyRef, row.moneyTarget,
                                                  tables.rates, tables.codes, kPoint));
            },
            ErrorCode::kSubscriptOutOfRange);
        for (std::int32_t i = 0; i < 16; ++i) {
            EXPECT_EQ(tables.rates(i), kCurrencies[static_cast<std::size_t>(i)].defaultRate);
        }
    }
}

TEST(ConvertCurrency, OverflowBeyondCurrencyRange) {
    struct OverflowCase {
        const char* name;
        Currency amount;
        std::int16_t moneyRef;
        std::int16_t moneyTarget;
        double refRate;
    };
    const Currency largest = Cy(INT64_MAX);
    const Currency smallest = Cy(INT64_MIN);
    const OverflowCase kOverflows[] = {
        // Next to MostEurosInLire: 477e9 x 1936.27 is beyond 922,337,203,685,477.5807.
        {"TooManyEurosInLire", Cy(477'000'000'000'0000), kEUR, kITL, 1},
        // The amount goes through a double, which rounds the largest amounts up out of range.
        {"LargestAmount", largest, kEUR, kEUR, 1},
        {"SmallestAmount", smallest, kEUR, kEUR, 1},
        // A tiny reference rate makes a huge euro amount.
        {"TinyReferenceRate", Cy(1'0000), kFRF, kEUR, 1e-300},
        {"NegativeTinyReferenceRate", Cy(1'0000), kFRF, kEUR, -1e-300},
    };
    for (const OverflowCase& row : kOverflows) {
        SCOPED_TRACE(row.name);
        Tables tables = DefaultTables();
        tables.rates(row.moneyRef) = row.refRate;
        ExpectRuntimeError(
            [&] {
                static_cast<void>(ConvertCurrency(row.amount, row.moneyRef, row.moneyTarget,
                                                  tables.rates, tables.codes, kPoint));
            },
            ErrorCode::kOverflow);
        EXPECT_EQ(tables.rates(row.moneyRef), row.refRate);
    }
}

TEST(ConvertCurrency, LargeRatesStayInRange) {
    // A large reference rate scales the figure after "/" too: -0.0049 x 6.55957e12.
    Tables tables = DefaultTables();
    tables.rates(kFRF) = 6.55957e12;
    const Conversion result = ConvertCurrency(Cy(100'000'000'000'000'0000), kFRF, kEUR,
                                              tables.rates, tables.codes, kPoint);
    EXPECT_EQ(result.value, Cy(15'2400));
    EXPECT_EQ(result.toolTip, u"15.24 EUR/-32141893000");
}

// What a conversion gave: its result, or the code of the error it raised.
struct Outcome {
    std::optional<Conversion> result;
    std::optional<ErrorCode> error;
};

template <class Convert>
Outcome Attempt(Convert convert) {
    try {
        return {convert(), std::nullopt};
    } catch (const RuntimeError& error) {
        return {std::nullopt, error.GetCode()};
    }
}

// Every amount converts as the design's steps through texts convert it: the same amount, the
// same tooltip, or the same error. Amounts of every magnitude, each pair of currencies (and
// indices outside the table), both separators and rates a store may hold.
TEST(ConvertCurrency, AgreesWithTheStepsThroughTexts) {
    std::vector<std::int64_t> amounts = {
        0, 1, -1, 49, 50, -50, 51, 1249, 1250, -1250, 100'0000, -100'0000, 15'2400,
        // Around 2^53 ten-thousandths, where an amount's double stops holding every count, and
        // around 2.7e11 and 4.6e14, where a double of the converted amount loses its fourth and
        // third decimals.
        (std::int64_t{1} << 53) - 1, std::int64_t{1} << 53, (std::int64_t{1} << 53) + 1,
        2'863'670'078'700, 2'700'000'000'004'450, -2'700'000'000'004'450, 4'600'000'000'000'0050,
        4'611'686'018'427'387'904, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1};
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 40; ++i) {
        // A random count, cut to a random magnitude.
        const auto bits = static_cast<int>(random() % 64);
        const auto count = static_cast<std::int64_t>(random() >> (63 - bits));
        amounts.push_back(random() % 2 == 0 ? count : -count);
    }
    struct RateVariant {
        const char* name;
        std::int16_t index;
        double rate;
    };
    constexpr RateVariant kVariants[] = {
        {"BuiltIn", kEUR, 1},       {"ZeroFranc", kFRF, 0},    {"NegativeLira", kITL, -1936.27},
        {"TinyMark", kDEM, 1e-300}, {"HugeMark", kDEM, 1e300}, {"StoredFranc", kFRF, 6.5},
    };
    for (const RateVariant& variant : kVariants) {
        Tables tables = DefaultTables();
        tables.rates(variant.index) = variant.rate;
        for (const Locale& locale : {kPoint, kComma}) {
            for (std::int16_t from = -1; from <= 16; ++from) {
                for (std::int16_t to = -1; to <= 16; ++to) {
                    for (const std::int64_t amount : amounts) {
                        const Outcome expected = Attempt([&] {
                            return reference::ConvertCurrencyThroughTexts(
                                Cy(amount), from, to, tables.rates, tables.codes, locale);
                        });
                        const Outcome actual = Attempt([&] {
                            return ConvertCurrency(Cy(amount), from, to, tables.rates, tables.codes,
                                                   locale);
                        });
                        SCOPED_TRACE(std::string(variant.name) + " " + std::to_string(amount) +
                                     " from " + std::to_string(from) + " to " + std::to_string(to));
                        ASSERT_EQ(actual.error, expected.error);
                        if (expected.result) {
                            ASSERT_EQ(actual.result->value, expected.result->value);
                            ASSERT_EQ(TextToUtf8(actual.result->toolTip),
                                      TextToUtf8(expected.result->toolTip));
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vornel
