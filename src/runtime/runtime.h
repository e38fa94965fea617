// The runtime's conversion primitives the control's logic relies on: number and date
// formatting, date recognition, number reading, pattern matching, text operations, and the 8-bit
// character set. Free functions without state.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "runtime/core_export.h"
#include "runtime/currency.h"
#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

namespace rt {

namespace detail {

// The characters of codes 0x80 to 0x9F. The five codes the set leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same value, as the system's own
// conversion does, so every code from 0 to 255 has a character and back.
inline constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

}  // namespace detail

// ---- Numbers -------------------------------------------------------------------------------

// Writes `value` with a pattern of "#", "0" and at most one ".": every integer digit of the value
// and at least as many as there are "0" before the point (at least one), then exactly as many
// decimals as there are "0" after the point (none, and no point, without one), the nearest such
// value with halves away from zero, no digit grouping, a leading "-" for a negative value. The
// point is written as the locale's separator.
//
// Rounding is done on the value's shortest round-trip decimal form, so 2.675 gives "2.68" and
// 1.005 "1.01" with two decimals, as the user reads them. A negative value that rounds to zero
// is written without its "-" ("0.00"). Exact at every magnitude: no scientific notation, no
// overflow (1e20 with "0" is "100000000000000000000"). Linear in the length of the result.
// Characters of the pattern other than "#", "0" and "." are written as they stand.
[[nodiscard]] Text Format(double value, TextView pattern, const Locale& locale);

// The same into `out` (replacing its content), reusing its capacity.
void FormatInto(Text& out, double value, TextView pattern, const Locale& locale);

// Format of a Currency amount: the same pattern rules, applied to the amount's exact decimal
// value, its count of ten-thousandths, never to a double (whose shortest text carries the fourth
// decimal into the third from about 2.7e11 on). Halves away from zero.
[[nodiscard]] Text Format(Currency value, TextView pattern, const Locale& locale);
void FormatInto(Text& out, Currency value, TextView pattern, const Locale& locale);

// The amount nearest to `value` with `decimals` places (0 to 4), halves away from zero, rounded
// on the value's shortest decimal form as Format rounds it: Format(value, "0.00") read back as
// Currency, without the text. A result outside Currency's range, an infinity or a NaN raises
// Overflow (6).
[[nodiscard]] Currency RoundHalfAway(double value, int decimals);
// The amount rounded to `decimals` places (0 to 4), halves away from zero, exactly:
// Format(value, "0.00") read back as Currency. A result outside the range raises Overflow (6).
[[nodiscard]] Currency RoundHalfAway(Currency value, int decimals);

// Val: the leading number of `text`. Leading blanks, tabs and line feeds are skipped; then an
// optional sign, digits, at most one "." followed by digits, and an optional exponent
// ("1.5e3" is 1500); reading stops at the first character that cannot continue the number.
// 0 when there is no number. No radix prefixes. Never fails on malformed input; a number too
// large for a double raises Overflow (6). Linear in the length of the text.
[[nodiscard]] double Val(TextView text);
// Val reading `point` as a decimal point too (the first one that can continue the number; any
// later one stops it, as a second "." does): Val(text, u',') is Val of `text` with its first
// comma turned into a point.
[[nodiscard]] double Val(TextView text, char16_t point);

// The locale's reading of a number (as Variant coercion and the settings store use it): blanks
// around it allowed, the locale's separator or ".", an optional sign and exponent. Empty texts,
// words, "nan" and "inf" raise Type mismatch (13); a value too large for a double raises
// Overflow (6).
[[nodiscard]] double TextToDouble(TextView text, const Locale& locale);

// The shortest text that reads back as `value`, in plain decimal notation up to 15 integer
// digits and scientific ("1E+20") beyond, with the locale's separator.
[[nodiscard]] Text DoubleToText(double value, const Locale& locale);

// The currency-to-text conversion: the shortest decimal text of the amount, up to four
// decimals, no trailing zeros, no grouping, a leading "-" when negative, the locale's
// separator (15.20 gives "15.2", 100 gives "100").
[[nodiscard]] Text CurrencyToText(Currency value, const Locale& locale);

// The text read as a number in the locale (TextToDouble), then converted to Currency exactly
// from its decimal digits (halves to even at the fifth decimal). Errors as TextToDouble and
// Currency::FromDouble.
[[nodiscard]] Currency TextToCurrency(TextView text, const Locale& locale);

// ---- Dates ---------------------------------------------------------------------------------

// A calendar date, or the zero date value (whose text form is "00:00:00").
struct Date {
    std::chrono::year_month_day ymd;

    friend bool operator==(const Date&, const Date&) = default;
};

// Recognises day "/" month "/" year: one or two digits each for day and month, one to four for
// the year, naming a real calendar day. Years of one or two digits map 00-29 to 2000-2029 and
// 30-99 to 1930-1999; three and four digits are taken as written. A text of digits alone is no
// date. Blanks around the text are allowed.
[[nodiscard]] std::optional<Date> ParseDate(TextView text);
// The same into `date`, left as it was when the text is no date: false then. For a caller that
// keeps the date in a variable of its own (the optional's packed copy costs a stall).
[[nodiscard]] bool ParseDate(TextView text, Date& date);
// The calendar test of ParseDate on the numbers it read, the year written on `yearDigits` digits
// (mapped as above when there are one or two): false when they name no real day.
[[nodiscard]] bool DateFromFields(int dayOfMonth, int monthOfYear, int writtenYear,
                                  std::ptrdiff_t yearDigits, Date& date);
[[nodiscard]] bool IsDate(TextView text);
// The year of a text IsDate accepts (with the mapping above); Type mismatch (13) otherwise.
[[nodiscard]] int Year(TextView text);

// Writes the date with a pattern: "dd" day and "mm" month on two digits, "d" and "m" without a
// leading zero, "yy" the last two digits and "yyyy" all four digits of the year, "mmm" the
// abbreviated month name ("Dec"), "mmmm" the full month name, "ddd" the abbreviated weekday name
// ("Thu"), "dddd" the full weekday name; any other character is written as it stands. Calendar
// arithmetic is done on std::chrono, never through the C library's time zone.
[[nodiscard]] Text FormatDate(const Date& date, TextView pattern);
// The same into `out` (replacing its content), reusing its capacity.
void FormatDateInto(Text& out, const Date& date, TextView pattern);

// Format(text, pattern) of a date text: FormatDate of ParseDate(text); Type mismatch (13) when
// the text is no date.
[[nodiscard]] Text Format(TextView dateText, TextView pattern);

// The date a value denotes; the text "0" (or any text reading as the number 0) gives the zero
// date value 30 December 1899, whose text form is "00:00:00". A text that is no date and no
// number raises Type mismatch (13).
[[nodiscard]] Date DateFromValue(TextView text);
// The text form of a date: "00:00:00" for the zero date value, else "dd/mm/yyyy".
[[nodiscard]] Text DateToText(const Date& date);

// ---- Patterns and texts --------------------------------------------------------------------

// True when `text` is exactly one character inside the bracketed class of `pattern`
// ("[-+.0-9]": ranges, a "-" first or last stands for itself), compared by character code.
// Patterns without brackets match a single literal character.
[[nodiscard]] bool Like(TextView text, TextView pattern);

// Positions count from 1. InStr gives the first position of `what` in `text` at or after
// `start`, or 0.
[[nodiscard]] std::size_t InStr(TextView text, TextView what, std::size_t start = 1);
// Left and Mid give empty parts past the end; Mid with no length runs to the end.
[[nodiscard]] TextView Left(TextView text, std::size_t length);
[[nodiscard]] TextView Mid(TextView text, std::size_t start);
[[nodiscard]] TextView Mid(TextView text, std::size_t start, std::size_t length);
// Trim removes leading and trailing spaces (U+0020 only), RTrim trailing ones.
[[nodiscard]] TextView Trim(TextView text);
[[nodiscard]] TextView RTrim(TextView text);
// `count` copies of `c`.
[[nodiscard]] Text String(std::size_t count, char16_t c);

// The Windows-1252 code of the first character of `text` (63, "?", for a character outside it);
// an empty text raises Invalid procedure call (5).
[[nodiscard]] std::int16_t Asc(TextView text);
// The character of a Windows-1252 code (0 to 255); other codes raise Invalid procedure call (5).
[[nodiscard]] char16_t Chr(std::int32_t code);
// Chr without the error: the character of a code from 0 to 255, or nullopt. Inline: the
// keystroke filter asks for it at every key, and an optional returned from a call is packed
// through memory.
[[nodiscard]] inline std::optional<char16_t> CodeToChar(std::int32_t code) {
    if (code < 0 || code > 255) {
        return std::nullopt;
    }
    if (code >= 0x80 && code <= 0x9F) {
        return detail::kHighControls[static_cast<std::size_t>(code - 0x80)];
    }
    return static_cast<char16_t>(code);
}
// The Windows-1252 code of a character, or nullopt when it has none.
[[nodiscard]] VORNEL_CORE_EXPORT std::optional<std::uint8_t> CharToCode(char16_t c);

}  // namespace rt
}  // namespace vornel
