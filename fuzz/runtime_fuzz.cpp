// Fuzzes the runtime primitives with any text: number reading (Val, the locale's reading), number
// and date formatting, date recognition, Like, the text operations and the 8-bit character set.
// Beyond "no crash, no undefined behaviour, no exception but RuntimeError", each checks what its
// contract promises about its result.
#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz_input.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using vornel::fuzz::Check;

// Lets a catch block name one or two permitted codes; a call that names one leaves the second at
// code 0.
bool IsCode(const RuntimeError& error, ErrorCode a, ErrorCode b = ErrorCode{0}) {
    return error.GetCode() == a || error.GetCode() == b;
}

// Only RuntimeError is caught here and in the checks below, so any other exception escapes to the
// fuzzer and ends the run as a crash.
void FuzzVal(const Text& text) {
    try {
        const double value = rt::Val(text);
        Check(std::isfinite(value), "Val gives a finite number");
    } catch (const RuntimeError& error) {
        Check(IsCode(error, ErrorCode::kOverflow), "Val fails only with Overflow");
    }
}

// Unlike Val, this reading may refuse the text, so Type mismatch is accepted beside Overflow. The
// locale decides the decimal sign.
void FuzzTextToDouble(const Text& text, const Locale& locale) {
    try {
        const double value = rt::TextToDouble(text, locale);
        Check(std::isfinite(value), "TextToDouble gives a finite number");
    } catch (const RuntimeError& error) {
        Check(IsCode(error, ErrorCode::kTypeMismatch, ErrorCode::kOverflow),
              "TextToDouble fails only with Type mismatch or Overflow");
    }
}

// A pattern of "0", "#" and "." read back with Val lands within half a unit of the last place.
void FuzzFormatNumber(double value, const Text& pattern, int zerosBefore, int zerosAfter,
                      const Locale& locale) {
    (void)rt::Format(value, pattern, locale);  // any pattern: no crash

    // Builds a pattern of zeros only: 2 before and 3 after give "00.000", and 0 after leaves the
    // point out.
    Text shaped(static_cast<std::size_t>(zerosBefore), u'0');
    if (zerosAfter > 0) {
        shaped += u'.';
        shaped.append(static_cast<std::size_t>(zerosAfter), u'0');
    }
    // The default locale is used whatever locale was drawn, because the search for "." and the
    // reading by Val below rely on a "." as decimal sign. Infinities and NaN are formatted too,
    // but only to see that the call survives them.
    const Text point = rt::Format(value, shaped, Locale{});
    if (!std::isfinite(value)) {
        return;
    }
    // For "12.50" with two decimals the point is at 2 and the size is 5, so 5 - 2 - 1 = 2 digits
    // follow it.
    const auto dot = point.find(u'.');
    Check(zerosAfter > 0 ? dot != Text::npos && point.size() - dot - 1 == std::size_t(zerosAfter)
                         : dot == Text::npos,
          "Format writes exactly the pattern's decimals");
    // "-0.01" passes because it holds a nonzero digit, while "-0.00" would fail.
    Check(point.find_first_of(u"123456789") != Text::npos || point.find(u'-') == Text::npos,
          "Format writes no \"-\" before a zero");
    // The bounds keep the rounding error of a double small beside the unit tested. With two
    // decimals half a unit is 0.005, so 2.345 may come back as 2.34 or 2.35: the direction of a
    // tie is not checked. The two small extra terms absorb the error of the arithmetic itself.
    if (std::fabs(value) < 1e15 && zerosAfter <= 12) {
        const double back = rt::Val(point);
        const double half = 0.5 * std::pow(10.0, -zerosAfter);
        Check(std::fabs(back - value) <= half * (1 + 1e-9) + std::fabs(value) * 1e-15,
              "Format rounds to the nearest value of the pattern");
    }
    // Starts with text in it, so a FormatInto that appended instead of replacing would be caught.
    Text again = u"x";
    rt::FormatInto(again, value, shaped, Locale{});
    Check(again == point, "FormatInto writes what Format returns");
}

// The shortest text reads back as the same value, in the same locale.
void FuzzNumberTexts(double value, std::int64_t count, const Locale& locale) {
    // NaN never equals itself, so the exact comparison is made for finite values only.
    if (std::isfinite(value)) {
        const Text text = rt::DoubleToText(value, locale);
        Check(rt::TextToDouble(text, locale) == value, "DoubleToText reads back the same");
    }
    // The most negative count has no positive counterpart; reading it back is Overflow by
    // Currency::FromDouble's symmetric range.
    if (count == std::numeric_limits<std::int64_t>::min()) {
        return;
    }
    const Currency amount = Currency::FromTenThousandths(count);
    const Text text = rt::CurrencyToText(amount, locale);
    Check(rt::TextToCurrency(text, locale) == amount, "CurrencyToText reads back the same");
}

void FuzzDates(const Text& text, const Text& pattern) {
    const std::optional<rt::Date> date = rt::ParseDate(text);
    Check(rt::IsDate(text) == date.has_value(), "IsDate agrees with ParseDate");
    if (date) {
        Check(rt::Year(text) == static_cast<int>(date->ymd.year()), "Year is the parsed year");
        Check(date->ymd.ok(), "a recognised date is a calendar day");
        Check(rt::Format(text, pattern) == rt::FormatDate(*date, pattern),
              "Format of a date text is FormatDate of its date");
        const Text written = rt::DateToText(*date);
        // A date written as the bare time carries no day to read back, so the round trip is
        // skipped for it.
        if (written != u"00:00:00") {
            Check(rt::ParseDate(written) == date, "DateToText reads back the same date");
        }
    } else {
        try {
            (void)rt::Year(text);
            // Reached only when Year returns instead of raising.
            Check(false, "Year of no date raises");
        } catch (const RuntimeError& error) {
            Check(IsCode(error, ErrorCode::kTypeMismatch), "Year of no date is Type mismatch");
        }
    }
    // Runs whether or not ParseDate took the text. Success is accepted as well as failure, and
    // DateToText sits in the same block so that its errors are held to the same two codes.
    try {
        const rt::Date value = rt::DateFromValue(text);
        (void)rt::DateToText(value);
    } catch (const RuntimeError& error) {
        Check(IsCode(error, ErrorCode::kTypeMismatch, ErrorCode::kOverflow),
              "DateFromValue fails only with Type mismatch or Overflow");
    }
}

void FuzzTextOps(const Text& text, const Text& what, std::size_t start) {
    // Positions count from 1 and 0 means not found. Looking for "ab" in "abcab" from 2 gives 4,
    // and 4 - 1 + 2 = 5 stays within the text. A result of 0 is not verified.
    const std::size_t found = rt::InStr(text, what, start);
    if (found != 0) {
        Check(found >= start && found - 1 + what.size() <= text.size() &&
                  TextView(text).substr(found - 1, what.size()) == what,
              "InStr gives a position where the text holds `what`");
    }
    Check(rt::Left(text, start).size() == std::min(start, text.size()), "Left's length");
    // From position 2 of "abcd" 4 - 2 + 1 = 3 characters remain; a start past the end gives none.
    // The formula needs a start of at least 1.
    Check(rt::Mid(text, start).size() == (start <= text.size() ? text.size() - start + 1 : 0),
          "Mid runs to the end");
    (void)rt::Mid(text, start, what.size());
    const TextView trimmed = rt::Trim(text);
    Check(trimmed.empty() || (trimmed.front() != u' ' && trimmed.back() != u' '),
          "Trim leaves no space at either end");
    // One bracketed class matches one character; a text without "[" matches itself.
    const bool oneClass =
        what.size() >= 2 && what.front() == u'[' && what.find(u']') == what.size() - 1;
    // The test goes one way: "[abc]" may fail to match, but if it matches, the text must be a
    // single character, so "bb" must not match.
    Check(!oneClass || !rt::Like(text, what) || text.size() == 1, "a class matches one character");
    Check(text.find(u'[') != Text::npos || rt::Like(text, text),
          "a literal pattern matches itself");
    if (!text.empty()) {
        const std::int16_t code = rt::Asc(text);
        Check(code >= 0 && code <= 255, "Asc gives an 8-bit code");
        // CharToCode gives no value for a character outside the set, which separates the exact
        // round trip from the substitute code.
        if (const auto own = rt::CharToCode(text.front())) {
            Check(rt::Chr(*own) == text.front(), "Chr undoes CharToCode");
        } else {
            Check(code == 63, "Asc of a character outside the set is 63");
        }
    }
}

}  // namespace

// Every input is cut into the same values in the same order, so changing the order or ranges of
// these draws changes what saved inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const Locale locale{data.ConsumeBool() ? u',' : u'.'};
    const int zerosBefore = data.ConsumeIntegralInRange<int>(0, 20);
    const int zerosAfter = data.ConsumeIntegralInRange<int>(0, 20);
    const auto start = data.ConsumeIntegralInRange<std::size_t>(1, 40);
    const double value = fuzz::ConsumeDouble(data);
    const auto count = data.ConsumeIntegral<std::int64_t>();
    const Text pattern = fuzz::ConsumeText(data, 40);
    const Text what = fuzz::ConsumeText(data, 8);
    // Drawn last, so the long text does not use up the bytes of the smaller values.
    const Text text = fuzz::ConsumeText(data, 100000);

    FuzzVal(text);
    FuzzTextToDouble(text, locale);
    FuzzFormatNumber(value, pattern, zerosBefore, zerosAfter, locale);
    FuzzNumberTexts(value, count, locale);
    FuzzDates(text, pattern);
    FuzzTextOps(text, what, start);
    return 0;
}
