// The stateless procedures beside real peers, each case drawing from a pool of inputs:
// FormatNumericInto against std::from_chars + std::to_chars(fixed, 2) and against
// std::from_chars + fmt::format_to, both into a reused buffer; FormatNumeric against ICU's
// number::LocalizedNumberFormatter (halves away from zero, set explicitly); ParseDecimal against
// std::from_chars and ICU's decimal parser; NormalizeDateInto against strptime + strftime with a
// calendar check; ConvertCurrency against one std::to_chars. bench/run prints the ratios.
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/fmtable.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include "bench_case.h"
#include "currency/convert_currency.h"
#include "format/devav_modules.h"
#include "pools.h"
#include "runtime/date_pattern.h"
#include "runtime/runtime.h"

namespace vornel::bench {
namespace {

// The pattern every number case writes: unsigned, nine integer digits, two decimals.
constexpr bool kSigned = false;
constexpr std::int16_t kIntegers = 9;
constexpr std::int16_t kDecimals = 2;

// The result of from_chars goes unchecked: it leaves `value` alone when the text does not start
// with a number, so such a text reads as 0, and it stops at the first character that does not
// belong to the number, so "12.5x" reads as 12.5.
double FromChars(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Borrows the string's own UTF-16 buffer without copying, so the view must not outlive `text` or
// any change to it. IcuFormatCase therefore keeps the formatted string in a named local while it
// compares.
TextView View(const icu::UnicodeString& text) {
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

// ---- Formatting -------------------------------------------------------------------------------

struct FormatNumericIntoCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;
    // A member rather than a local of Step(), so that the storage left by one step can serve the
    // next. The constructor has already written every result of the pool into it once before any
    // step is measured.
    Text shown;

    // Holds the in-place variant to the returning one over the whole pool and stops at the first
    // difference. A non-empty `error` makes the registered runners give up before their first
    // Step(), so a wrong result never yields a figure.
    FormatNumericIntoCase() {
        for (const PoolText& number : pool) {
            DeVavModules::FormatNumericInto(shown, number.text, kSigned, kIntegers, kDecimals,
                                            Locale{});
            if (shown !=
                DeVavModules::FormatNumeric(number.text, kSigned, kIntegers, kDecimals, Locale{})) {
                status.error = "FormatNumericInto and FormatNumeric differ at " + number.ascii;
                return;
            }
        }
    }
    void Step() {
        DeVavModules::FormatNumericInto(shown, pool[next].text, kSigned, kIntegers, kDecimals,
                                        Locale{});
        benchmark::DoNotOptimize(shown);
        next = Next(next, pool.size());
    }
};

// Reads the number, writes two fixed decimals of its binary value (ties to even, so the result
// differs from FormatNumeric's at some halves: the comparison is of cost).
struct ToCharsCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;
    char buffer[64];

    // Rounding works on the double, not on the decimal text. 0.125 is exact in binary and comes
    // out as "0.12", where rounding halves away from zero gives "0.13"; 1.005 is stored slightly
    // below its decimal value and comes out as "1.00", not "1.01".
    void Step() {
        const std::string& text = pool[next].ascii;
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, FromChars(text),
                                       std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(end.ptr);
        // Letting the end pointer escape and then clobbering memory makes the compiler assume the
        // buffer is read, so the writes of the digits cannot be dropped as dead.
        benchmark::ClobberMemory();
        next = Next(next, pool.size());
    }
};

struct FmtCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;
    char buffer[64];

    // Shows that this case and ToCharsCase do equal work: both read the same double and must write
    // the same characters. Neither writer ends its text with a null, so each length comes from the
    // end pointer returned.
    FmtCase() {
        for (const PoolText& number : pool) {
            char expected[64];
            const auto end = std::to_chars(expected, expected + sizeof expected,
                                           FromChars(number.ascii), std::chars_format::fixed, 2);
            const char* written = fmt::format_to(buffer, "{:.2f}", FromChars(number.ascii));
            if (std::string_view(buffer, written) != std::string_view(expected, end.ptr)) {
                status.error = "fmt and to_chars differ at " + number.ascii;
                return;
            }
        }
    }
    void Step() {
        const char* end = fmt::format_to(buffer, "{:.2f}", FromChars(pool[next].ascii));
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
        next = Next(next, pool.size());
    }
};

// Each step makes and destroys a Text of its own, so that cost is part of the measure, as it is
// for the string ICU returns in IcuFormatCase. There is no check here because two other
// constructors, FormatNumericIntoCase and IcuFormatCase, already compare this function over the
// pool.
struct FormatNumericCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;

    void Step() {
        Text shown =
            DeVavModules::FormatNumeric(pool[next].text, kSigned, kIntegers, kDecimals, Locale{});
        benchmark::DoNotOptimize(shown);
        next = Next(next, pool.size());
    }
};

// ICU formats the decimal text itself, as FormatNumeric does, so both give the same result for
// every input: checked over the whole pool.
icu::number::LocalizedNumberFormatter IcuFormatter() {
    // The root locale gives a plain "." as decimal point whatever the machine's settings. The
    // fixed fraction pads as well as rounds ("5" becomes "5.00"), and without grouping 1234567.5
    // stays "1234567.50"; a change to any of these settings would make the constructor's
    // comparison fail.
    return icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
        .precision(icu::number::Precision::fixedFraction(kDecimals))
        .roundingMode(UNUM_ROUND_HALFUP)  // halves away from zero
        .grouping(UNUM_GROUPING_OFF);
}

struct IcuFormatCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;
    // Built once with the case, so that the steps pay for formatting only and not for setting up
    // the formatter.
    icu::number::LocalizedNumberFormatter formatter = IcuFormatter();

    IcuFormatCase() {
        for (const PoolText& number : pool) {
            // ICU calls do nothing when handed a code that already holds a failure, so each number
            // starts from U_ZERO_ERROR. For the same reason one test after the chain covers both
            // formatDecimal and toString.
            UErrorCode code = U_ZERO_ERROR;
            const icu::UnicodeString shown =
                formatter.formatDecimal(number.ascii, code).toString(code);
            if (U_FAILURE(code)) {
                status.error = std::string("ICU failed: ") + u_errorName(code);
                return;
            }
            if (View(shown) !=
                DeVavModules::FormatNumeric(number.text, kSigned, kIntegers, kDecimals, Locale{})) {
                status.error = "ICU and FormatNumeric differ at " + number.ascii;
                return;
            }
        }
    }
    void Step() {
        UErrorCode code = U_ZERO_ERROR;
        icu::UnicodeString shown = formatter.formatDecimal(pool[next].ascii, code).toString(code);
        benchmark::DoNotOptimize(shown);
        next = Next(next, pool.size());
    }
};

// ---- Reading ----------------------------------------------------------------------------------

// A reader of decimal texts, checked against from_chars over the whole pool.
template <class Read>
struct ReaderCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;

    // The comparison is exact, with no tolerance: a reader has to arrive at the very same double
    // as from_chars. `name` serves the error message only.
    explicit ReaderCase(const char* name) {
        for (const PoolText& number : pool) {
            if (Read{}(number.text) != FromChars(number.ascii)) {
                status.error = std::string(name) + " and from_chars differ at " + number.ascii;
                return;
            }
        }
    }
    void Step() {
        double value = Read{}(pool[next].text);
        benchmark::DoNotOptimize(value);
        next = Next(next, pool.size());
    }
};

// Stateless wrappers that turn each function into a type, so ReaderCase can create one on the spot
// and call it directly, without a function pointer in the measured step.
struct ReadWithParseDecimal {
    double operator()(TextView text) const { return DeVavModules::ParseDecimal(text); }
};
struct ReadWithVal {
    double operator()(TextView text) const { return rt::Val(text); }
};

struct FromCharsCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;

    void Step() {
        double value = FromChars(pool[next].ascii);
        benchmark::DoNotOptimize(value);
        next = Next(next, pool.size());
    }
};

// ICU's parser reads the control's own characters (UTF-16), held as ICU's strings.
struct IcuParseCase {
    CaseStatus status;
    const std::vector<PoolText>& pool = NumberPool();
    std::size_t next = 0;
    // Filled in pool order, so texts[i] is the UTF-16 form of pool[i] and Step() can wrap by the
    // pool's size. After an early return from the constructor it is shorter than the pool, which
    // is why a case with an error must not be stepped.
    std::vector<icu::UnicodeString> texts;
    std::unique_ptr<icu::NumberFormat> parser;

    IcuParseCase() {
        UErrorCode code = U_ZERO_ERROR;
        parser.reset(icu::NumberFormat::createInstance(icu::Locale::getRoot(), code));
        if (U_FAILURE(code)) {
            status.error = std::string("ICU failed: ") + u_errorName(code);
            return;
        }
        for (const PoolText& number : pool) {
            texts.emplace_back(number.text.data(), static_cast<std::int32_t>(number.text.size()));
            if (Parse(texts.back()) != FromChars(number.ascii)) {
                status.error = "ICU and from_chars differ at " + number.ascii;
                return;
            }
        }
    }
    // A failed parse is not reported here; it shows up in the constructor as a value that differs
    // from from_chars. getDouble is used because ICU may hold a whole number such as "12" as an
    // integer, and it converts either kind.
    [[nodiscard]] double Parse(const icu::UnicodeString& text) const {
        icu::Formattable result;
        icu::ParsePosition position;
        parser->parse(text, result, position);
        UErrorCode code = U_ZERO_ERROR;
        return result.getDouble(code);
    }
    void Step() {
        double value = Parse(texts[next]);
        benchmark::DoNotOptimize(value);
        next = Next(next, pool.size());
    }
};

// ---- Dates ------------------------------------------------------------------------------------

constexpr TextView kOutputFormat = u"dd/mm/yyyy";
// The same layout as kOutputFormat in strftime's notation. The two must change together, or
// StrptimeCase's constructor finds the first valid date different.
constexpr const char* kCOutputFormat = "%d/%m/%Y";

// The output pattern is read once, as the date field reads its OutputFormat.
struct NormalizeDateCase {
    CaseStatus status;
    const std::vector<DateInput>& pool = DatePool();
    std::size_t next = 0;
    rt::DatePattern pattern{kOutputFormat};
    Text shown;

    void Step() {
        DeVavModules::NormalizeDateInto(shown, pool[next].text, pattern);
        benchmark::DoNotOptimize(shown);
        next = Next(next, pool.size());
    }
};

// The C library given each shape's format (so it does not have to find the shape), the calendar
// checked with std::chrono, the date written with a four-digit year; the placeholder for a text
// that is no date.
struct StrptimeCase {
    CaseStatus status;
    const std::vector<DateInput>& pool = DatePool();
    std::size_t next = 0;
    char buffer[32];

    StrptimeCase() {
        // Borrowed for its pattern and its text, so both sides are compared under the exact
        // settings that NormalizeDateCase is measured with; that case has no check of its own.
        NormalizeDateCase ours;
        for (const DateInput& date : pool) {
            const std::size_t n = Write(date);
            DeVavModules::NormalizeDateInto(ours.shown, date.text, ours.pattern);
            // The range constructor widens each char to a UTF-16 unit, which is exact for the
            // digits, slashes and spaces written here.
            if (Text(buffer, buffer + n) != ours.shown) {
                status.error = "strptime + strftime and NormalizeDate differ at " + date.ascii;
                return;
            }
        }
    }
    std::size_t Write(const DateInput& date) {
        // Zeroed because strptime sets only the fields its format names; the others would
        // otherwise hold leftovers that the calendar check and strftime read.
        std::tm tm{};
        const char* end = strptime(date.ascii.c_str(), date.cFormat.c_str(), &tm);
        // The whole text must be used up: a valid date followed by anything else counts as no
        // date.
        if (end != nullptr && *end == '\0') {
            // strptime checks each field's range by itself, so 31/02/2021 gets through with
            // tm_year 121, tm_mon 1 and tm_mday 31. Adding 1900 and 1 gives the 31st of February
            // 2021, which ok() refuses, and the placeholder is written.
            const std::chrono::year_month_day ymd{
                std::chrono::year{tm.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
            if (ymd.ok()) {
                return std::strftime(buffer, sizeof buffer, kCOutputFormat, &tm);
            }
        }
        constexpr std::string_view kPlaceholder = "  /  /  ";
        // Copies eight characters and no terminator, where a date takes ten, so callers must go by
        // the returned length: the buffer may still hold the tail of an earlier date.
        std::memcpy(buffer, kPlaceholder.data(), kPlaceholder.size());
        return kPlaceholder.size();
    }
    void Step() {
        std::size_t n = Write(pool[next]);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        next = Next(next, pool.size());
    }
};

// ---- Conversion -------------------------------------------------------------------------------

constexpr std::int16_t kFranc = 7;
constexpr std::int16_t kEuro = 0;

struct ConvertCurrencyCase {
    CaseStatus status;
    // The argument 3 is the value of kCurrency in keystroke_bench.cpp, so this is the same pool of
    // amounts that is typed there.
    const std::vector<Text>& pool = TypedPool(3);
    std::vector<Currency> amounts;
    std::size_t next = 0;
    RateTable rates;
    CodeTable codes;

    ConvertCurrencyCase() {
        // Both tables have to be filled before the trial conversion below, which reads them.
        for (std::int32_t i = 0; i < std::int32_t{kCurrencyCount}; ++i) {
            codes(i) = kCurrencies[static_cast<std::size_t>(i)].code;
            rates(i) = kCurrencies[static_cast<std::size_t>(i)].defaultRate;
        }
        for (const Text& amount : pool) {
            // Parsed ahead of time, so that reading the typed text is not charged to the
            // conversion.
            amounts.push_back(Currency::FromDouble(DeVavModules::ParseDecimal(amount)));
        }
        // One known conversion: 1000000 ten-thousandths are 100 francs, and at 6.55957 francs to
        // the euro they make 15.2449, rounded to 15.24 (152400). Converted back, 15.24 euros are
        // 99.97 francs, hence the -0.03 in the tool tip.
        const Conversion first = ConvertCurrency(Currency::FromTenThousandths(1000000), kFranc,
                                                 kEuro, rates, codes, Locale{});
        if (first.value != Currency::FromTenThousandths(152400) ||
            first.toolTip != u"15.24 EUR/-0.03") {
            status.error = "ConvertCurrency gives a wrong result";
        }
    }
    void Step() {
        Conversion result = ConvertCurrency(amounts[next], kFranc, kEuro, rates, codes, Locale{});
        benchmark::DoNotOptimize(result);
        next = Next(next, amounts.size());
    }
};

// One number written: the least a conversion that shows its result must do.
struct ToCharsOnceCase {
    CaseStatus status;
    std::vector<double> values;
    std::size_t next = 0;
    char buffer[32];

    ToCharsOnceCase() {
        for (const Text& amount : TypedPool(3)) {
            // The division is done here, so a step measures the writing alone, on values with the
            // long fractions a conversion produces.
            values.push_back(DeVavModules::ParseDecimal(amount) / 6.55957);
        }
    }
    void Step() {
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double, at most 24 characters, so the buffer of 32 is enough.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, values[next]);
        benchmark::DoNotOptimize(end.ptr);
        benchmark::ClobberMemory();
        next = Next(next, values.size());
    }
};

// Initialising this constant is what registers the cases; its value carries nothing. No case is
// built yet: Register stores functions that construct one when it runs. The names are map keys
// shared by all the bench files, so a repeated name would replace the earlier case for pairing.
const bool kRegistered = [] {
    Register<FormatNumericIntoCase>("FormatNumericInto", kPoolSize);
    Register<ToCharsCase>("FromCharsToCharsFixed2", kPoolSize);
    Register<FmtCase>("FromCharsFmtFormatTo", kPoolSize);
    Register<FormatNumericCase>("FormatNumeric", kPoolSize);
    Register<IcuFormatCase>("IcuNumberFormatter", kPoolSize);
    // The last argument is kept by the registration and handed to ReaderCase's constructor at each
    // run. It is held as a bare pointer, so it should be a string literal or something else that
    // lives as long.
    Register<ReaderCase<ReadWithParseDecimal>>("ParseDecimal", kPoolSize, "ParseDecimal");
    Register<ReaderCase<ReadWithVal>>("Val", kPoolSize, "Val");
    Register<FromCharsCase>("FromChars", kPoolSize);
    Register<IcuParseCase>("IcuDecimalParse", kPoolSize);
    Register<NormalizeDateCase>("NormalizeDateInto", kPoolSize);
    Register<StrptimeCase>("StrptimeStrftime", kPoolSize);
    Register<ConvertCurrencyCase>("ConvertCurrency", kPoolSize);
    Register<ToCharsOnceCase>("ToChars", kPoolSize);
    return true;
}();

}  // namespace
}  // namespace vornel::bench
