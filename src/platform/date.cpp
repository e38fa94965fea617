// Dates: recognising day/month/year texts, writing dates with a pattern, the zero date value.
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

#include "platform/decimal.h"
#include "platform/runtime.h"
#include "platform/runtime_error.h"

namespace vornel::rt {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Month and weekday names are English; the weekday table starts on Sunday, as
// std::chrono::weekday::c_encoding() counts.
constexpr std::array<std::u16string_view, 12> kMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<std::u16string_view, 7> kWeekdayNames = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// The date value 0 of the runtime's day count.
constexpr year_month_day kZeroDate{year{1899}, month{12}, day{30}};

// The runtime's dates run from 1 January 100 to 31 December 9999, as day counts from the zero
// date.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads one to `maxDigits` digits at `pos`; nullopt when there are none or more.
std::optional<int> ReadField(TextView text, std::size_t& pos, std::size_t maxDigits,
                             std::size_t& digitCount) {
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - u'0');
        if (++pos - start > maxDigits) {
            return std::nullopt;
        }
    }
    digitCount = pos - start;
    if (digitCount == 0) {
        return std::nullopt;
    }
    return value;
}

bool Expect(TextView text, std::size_t& pos, char16_t c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Short years fall in a window: 00-29 are this century's, 30-99 the last one's.
int FullYear(int written, std::size_t digitCount) {
    if (digitCount > 2) {
        return written;
    }
    return written < 30 ? 2000 + written : 1900 + written;
}

// At least `minDigits` digits, zeros in front; a sign (only a hand-made date has a negative
// year) stands before the zeros.
void AppendNumber(Text& out, long value, std::size_t minDigits) {
    if (value < 0) {
        out.push_back(u'-');
        value = -value;
    }
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<std::size_t>(written.ptr - buffer);
    if (length < minDigits) {
        out.append(minDigits - length, u'0');
    }
    out.append(buffer, written.ptr);
}

std::u16string_view MonthName(month m) {
    return m.ok() ? kMonthNames[static_cast<unsigned>(m) - 1] : std::u16string_view{};
}

std::u16string_view WeekdayName(const year_month_day& ymd) {
    if (!ymd.ok()) {
        return {};
    }
    const std::chrono::weekday weekday{std::chrono::sys_days{ymd}};
    return kWeekdayNames[weekday.c_encoding()];
}

// One placeholder: a run of `length` copies of "d", "m" or "y" (either case).
void AppendField(Text& out, const year_month_day& ymd, char16_t letter, std::size_t length) {
    switch (letter) {
        case u'd':
            if (length <= 2) {
                AppendNumber(out, static_cast<long>(static_cast<unsigned>(ymd.day())), length);
            } else {
                const std::u16string_view name = WeekdayName(ymd);
                out.append(length == 3 ? name.substr(0, 3) : name);
            }
            return;
        case u'm':
            if (length <= 2) {
                AppendNumber(out, static_cast<long>(static_cast<unsigned>(ymd.month())), length);
            } else {
                const std::u16string_view name = MonthName(ymd.month());
                out.append(length == 3 ? name.substr(0, 3) : name);
            }
            return;
        default: {
            // "y" and "yy" write the last two digits, three or more "y" the full year on at
            // least four digits.
            const long fullYear = static_cast<int>(ymd.year());
            if (length <= 2) {
                AppendNumber(out, std::labs(fullYear) % 100, 2);
            } else {
                AppendNumber(out, fullYear, 4);
            }
            return;
        }
    }
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

std::optional<Date> ParseDate(TextView text) {
    std::size_t begin = 0;
    while (begin < text.size() && detail::IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && detail::IsBlank(text[end - 1])) {
        --end;
    }
    const TextView body = text.substr(begin, end - begin);
    std::size_t pos = 0;
    std::size_t digits = 0;
    const std::optional<int> d = ReadField(body, pos, 2, digits);
    if (!d || !Expect(body, pos, u'/')) {
        return std::nullopt;
    }
    const std::optional<int> m = ReadField(body, pos, 2, digits);
    if (!m || !Expect(body, pos, u'/')) {
        return std::nullopt;
    }
    const std::optional<int> y = ReadField(body, pos, 4, digits);
    if (!y || pos != body.size()) {
        return std::nullopt;
    }
    const year_month_day ymd{year{FullYear(*y, digits)}, month{static_cast<unsigned>(*m)},
                             day{static_cast<unsigned>(*d)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return Date{ymd};
}

bool IsDate(TextView text) {
    return ParseDate(text).has_value();
}

int Year(TextView text) {
    const std::optional<Date> date = ParseDate(text);
    if (!date) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return static_cast<int>(date->ymd.year());
}

Text FormatDate(const Date& date, TextView pattern) {
    Text out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t letter = Lower(pattern[i]);
        if (letter != u'd' && letter != u'm' && letter != u'y') {
            out.push_back(pattern[i++]);
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && Lower(pattern[i + run]) == letter) {
            ++run;
        }
        AppendField(out, date.ymd, letter, run);
        i += run;
    }
    return out;
}

Text Format(TextView dateText, TextView pattern) {
    const std::optional<Date> date = ParseDate(dateText);
    if (!date) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return FormatDate(*date, pattern);
}

Date DateFromValue(TextView text) {
    if (const std::optional<Date> date = ParseDate(text)) {
        return *date;
    }
    // A number counts days from the zero date; a fraction (a time of day) is dropped.
    const std::optional<detail::ScannedNumber> number = detail::ScanLocaleNumber(text, u'.');
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    const double days = std::trunc(detail::ScannedToDouble(*number));
    if (!(days >= kFirstDay && days <= kLastDay)) {
        Raise(ErrorCode::kOverflow);
    }
    const std::chrono::sys_days zero{kZeroDate};
    return Date{year_month_day{zero + std::chrono::days{static_cast<int>(days)}}};
}

Text DateToText(const Date& date) {
    // The day count 0 stands for "no date" and is written as the midnight time it also is; a
    // text naming 30/12/1899 is the same value and reads the same way.
    if (date.ymd == kZeroDate) {
        return u"00:00:00";
    }
    Text out;
    AppendNumber(out, static_cast<long>(static_cast<unsigned>(date.ymd.day())), 2);
    out.push_back(u'/');
    AppendNumber(out, static_cast<long>(static_cast<unsigned>(date.ymd.month())), 2);
    out.push_back(u'/');
    AppendNumber(out, static_cast<int>(date.ymd.year()), 4);
    return out;
}

}  // namespace vornel::rt
