// Dates: recognising day/month/year texts, writing dates with a pattern, the zero date value.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

#include "runtime/ascii.h"
#include "runtime/date_pattern.h"
#include "runtime/inline_buffer.h"
#include "runtime/number_scan.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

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

// Short years fall in a window: 00-29 are this century's, 30-99 the last one's.
int FullYear(int written, std::ptrdiff_t digitCount) {
    if (digitCount > 2) {
        return written;
    }
    return written < 30 ? 2000 + written : 1900 + written;
}

// Days of month `m` (1 to 12) of year `y` in the proleptic Gregorian calendar.
int DaysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Writes `value` on at least `minDigits` digits, zeros in front, at `out`; a sign (only a
// hand-made date has a negative year) stands before the zeros. Returns the end of what was
// written.
char16_t* WriteNumber(char16_t* out, long value, std::size_t minDigits) {
    // Days, months and short years.
    if (value >= 0 && value < 100 && minDigits <= 2) {
        if (value >= 10 || minDigits == 2) {
            *out++ = static_cast<char16_t>(u'0' + value / 10);
        }
        *out++ = static_cast<char16_t>(u'0' + value % 10);
        return out;
    }
    // Full years.
    if (value >= 1000 && value <= 9999 && minDigits <= 4) {
        for (int shift = 3; shift >= 0; --shift) {
            out[shift] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        }
        return out + 4;
    }
    if (value < 0) {
        *out++ = u'-';
        value = -value;
    }
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<std::size_t>(written.ptr - buffer);
    if (length < minDigits) {
        out = std::fill_n(out, minDigits - length, u'0');
    }
    return std::copy(buffer, written.ptr, out);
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

// A name in full, or its first three letters for a run of three.
char16_t* WriteName(char16_t* out, std::u16string_view name, std::size_t length) {
    const std::u16string_view written = length == 3 ? name.substr(0, 3) : name;
    return std::copy(written.begin(), written.end(), out);
}

// The most one run of placeholder letters writes: a full name ("September", "Wednesday").
constexpr std::size_t kMaxFieldLength = 9;

// One placeholder: a run of `length` copies of "d", "m" or "y" (either case). Writes at most
// kMaxFieldLength characters at `out`; returns their end.
char16_t* WriteField(char16_t* out, const year_month_day& ymd, char16_t letter,
                     std::size_t length) {
    switch (letter) {
        case u'd':
            if (length <= 2) {
                return WriteNumber(out, static_cast<long>(static_cast<unsigned>(ymd.day())),
                                   length);
            }
            return WriteName(out, WeekdayName(ymd), length);
        case u'm':
            if (length <= 2) {
                return WriteNumber(out, static_cast<long>(static_cast<unsigned>(ymd.month())),
                                   length);
            }
            return WriteName(out, MonthName(ymd.month()), length);
        default: {
            // "y" and "yy" write the last two digits, three or more "y" the full year on at
            // least four digits.
            const long fullYear = static_cast<int>(ymd.year());
            if (length <= 2) {
                return WriteNumber(out, std::labs(fullYear) % 100, 2);
            }
            return WriteNumber(out, fullYear, 4);
        }
    }
}

}  // namespace

bool ParseDate(TextView text, Date& date) {
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    while (p < end && ascii::IsBlank(*p)) {
        ++p;
    }
    while (end > p && ascii::IsBlank(end[-1])) {
        --end;
    }
    // Day, month and year, each of one digit up to its most, with a "/" before month and year.
    constexpr std::ptrdiff_t kMaxDigits[] = {2, 2, 4};
    int fields[3];
    std::ptrdiff_t digits = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || *p != u'/') {
                return false;
            }
            ++p;
        }
        const char16_t* const start = p;
        int value = 0;
        while (p < end && ascii::IsDigit(*p)) {
            if (p - start == kMaxDigits[i]) {
                return false;
            }
            value = value * 10 + (*p++ - u'0');
        }
        digits = p - start;
        if (digits == 0) {
            return false;
        }
        fields[i] = value;
    }
    return p == end && DateFromFields(fields[0], fields[1], fields[2], digits, date);
}

bool DateFromFields(int dayOfMonth, int monthOfYear, int writtenYear, std::ptrdiff_t yearDigits,
                    Date& date) {
    // The calendar test on the numbers themselves: the date is only packed once it is valid.
    const int y = FullYear(writtenYear, yearDigits);
    const int m = monthOfYear;
    const int d = dayOfMonth;
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) {
        return false;
    }
    date.ymd =
        year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    return true;
}

std::optional<Date> ParseDate(TextView text) {
    Date date;
    if (!ParseDate(text, date)) {
        return std::nullopt;
    }
    return date;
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

void FormatDateInto(Text& out, const Date& date, TextView pattern) {
    // Every character of the pattern writes at most kMaxFieldLength characters; the date is
    // written ahead into room of that bound (on the stack for patterns of up to 17 characters)
    // and copied out once. `out` is written only at the end, so the pattern may be a view of it.
    InlineBuffer<char16_t, 160> room(kMaxFieldLength * pattern.size());
    char16_t* const begin = room.data();
    char16_t* end = begin;
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t letter = ascii::ToLower(pattern[i]);
        if (letter != u'd' && letter != u'm' && letter != u'y') {
            *end++ = pattern[i++];
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && ascii::ToLower(pattern[i + run]) == letter) {
            ++run;
        }
        end = WriteField(end, date.ymd, letter, run);
        i += run;
    }
    out.assign(begin, static_cast<std::size_t>(end - begin));
}

Text FormatDate(const Date& date, TextView pattern) {
    Text out;
    FormatDateInto(out, date, pattern);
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
    const std::optional<ScannedNumber> number = ScanWholeNumber(text, u'.');
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    const double days = std::trunc(ScannedToDouble(*number));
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
    return FormatDate(date, u"dd/mm/yyyy");
}

DatePattern::DatePattern(TextView pattern) : m_source(pattern) {
    const auto isPlaceholder = [](char16_t c) {
        const char16_t letter = ascii::ToLower(c);
        return letter == u'd' || letter == u'm' || letter == u'y';
    };
    for (std::size_t i = 0; i < pattern.size();) {
        // A run of one placeholder letter (either case), or of characters written as they stand.
        const char16_t letter = isPlaceholder(pattern[i]) ? ascii::ToLower(pattern[i]) : u'\0';
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               (letter == u'\0' ? !isPlaceholder(pattern[i + run])
                                : ascii::ToLower(pattern[i + run]) == letter)) {
            ++run;
        }
        m_pieces.push_back({letter, i, run});
        m_bound += letter == u'\0' ? run : kMaxFieldLength;
        i += run;
    }
    // Literals, "dd", "mm", "y"/"yy" (two digits) and three or more "y" (four digits).
    std::size_t fixedLength = 0;
    for (const Piece& piece : m_pieces) {
        if (piece.letter == u'\0') {
            fixedLength += piece.length;
        } else if (piece.letter == u'y') {
            fixedLength += piece.length <= 2 ? 2 : 4;
        } else if (piece.length == 2) {
            fixedLength += 2;
        } else {
            return;
        }
    }
    m_fixedLength = fixedLength;
}

void DatePattern::WriteInto(Text& out, const Date& date) const {
    // A date of known length is written straight into `out`, any other one ahead on the stack
    // and copied out once (or, for a pattern too long for the stack, straight into `out` too):
    // within the capacity `out` keeps from one date to the next.
    const int fullYear = static_cast<int>(date.ymd.year());
    const bool fixed = m_fixedLength != 0 && fullYear >= 1000 && fullYear <= 9999;
    std::array<char16_t, 64> stack;
    const bool onStack = !fixed && m_bound <= stack.size();
    if (!onStack) {
        out.resize(fixed ? m_fixedLength : m_bound);
    }
    char16_t* const begin = onStack ? stack.data() : out.data();
    char16_t* end = begin;
    const auto twoDigits = [&end](unsigned value) {
        end[0] = static_cast<char16_t>(u'0' + value / 10);
        end[1] = static_cast<char16_t>(u'0' + value % 10);
        end += 2;
    };
    // The usual pieces ("dd", "mm", "yy", "yyyy", one separator) are written here; the others
    // as FormatDateInto writes them.
    for (const Piece& piece : m_pieces) {
        switch (piece.letter) {
            case u'\0':
                if (piece.length == 1) {
                    *end++ = m_source[piece.start];
                } else {
                    end = std::copy_n(m_source.data() + piece.start, piece.length, end);
                }
                continue;
            case u'd':
                if (piece.length == 2) {
                    twoDigits(static_cast<unsigned>(date.ymd.day()));
                    continue;
                }
                break;
            case u'm':
                if (piece.length == 2) {
                    twoDigits(static_cast<unsigned>(date.ymd.month()));
                    continue;
                }
                break;
            default:
                if (piece.length <= 2) {
                    twoDigits(static_cast<unsigned>(std::abs(fullYear) % 100));
                    continue;
                }
                if (fullYear >= 1000 && fullYear <= 9999) {
                    twoDigits(static_cast<unsigned>(fullYear / 100));
                    twoDigits(static_cast<unsigned>(fullYear % 100));
                    continue;
                }
                break;
        }
        end = WriteField(end, date.ymd, piece.letter, piece.length);
    }
    const auto length = static_cast<std::size_t>(end - begin);
    if (!onStack) {
        out.resize(length);  // nothing to do for a date of known length
    } else if (out.size() == length) {
        std::copy_n(begin, length, out.data());  // the usual case: a date as long as the last
    } else {
        out.assign(begin, length);
    }
}

}  // namespace vornel::rt
