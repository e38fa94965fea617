// Date normalization of the shared module DeVavModules.
#include <algorithm>

#include "format/devav_modules.h"
#include "runtime/ascii.h"
#include "runtime/date_pattern.h"
#include "runtime/runtime.h"

namespace vornel::DeVavModules {
namespace {

// Lambdas rather than functions, so that the algorithms below inline them.
constexpr auto kIsBlank = [](char16_t c) { return ascii::IsBlank(c); };
constexpr auto kIsSeparator = [](char16_t c) { return c == u'.' || c == u'-' || c == u'/'; };
constexpr auto kUnified = [](char16_t c) { return c == u'.' || c == u'-' ? u'/' : c; };

// Drops one leading "-" or "+": only the first sign goes ("--25" keeps its second one, which
// becomes a slash).
[[nodiscard]] TextView WithoutSign(TextView text) {
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    return text;
}

// The date test reads every character from the first to the last non-blank one of the text
// (for bare digits, two inserted slashes more, less a "+" that then goes): a date is at most
// "dd/mm/yyyy", so a text whose span is longer is no date.
constexpr std::size_t kLongestDateSpan = 10;

// Reads a run of one digit up to `most` digits at `p`, which must then stand at `end`.
[[nodiscard]] bool ReadField(const char16_t* p, const char16_t* end, std::ptrdiff_t most,
                             int& value, std::ptrdiff_t& digits) {
    digits = end - p;
    if (digits < 1 || digits > most) {
        return false;
    }
    value = 0;
    for (; p < end; ++p) {
        if (!ascii::IsDigit(*p)) {
            return false;
        }
        value = value * 10 + (*p - u'0');
    }
    return true;
}

// The date `text` denotes, as NormalizeDate reads it (its separators unified, bare digits given
// their slashes, then the date test), read from the text in place: only the characters between
// its first and last non-blank ones are looked at, so a long text costs no more than a short
// one. False when it is no date (the no-date value "00:00:00" and years below 1000 included).
[[nodiscard]] bool ReadNormalizedDate(TextView text, rt::Date& date) {
    text = WithoutSign(text);
    const char16_t* const begin = text.data();
    const char16_t* const first = std::find_if_not(begin, begin + text.size(), kIsBlank);
    const char16_t* const last = std::find_if_not(text.rbegin(), text.rend(), kIsBlank).base();
    if (first == last || static_cast<std::size_t>(last - first) > kLongestDateSpan) {
        return false;  // blanks alone give only slashes: no digits
    }
    // Day, month and year, as the date test reads them from the unified text.
    const char16_t* fields[4];
    const char16_t* const separator = std::find_if(first, last, kIsSeparator);
    const bool separated = separator != last;
    if (separated) {
        // Separated: "/", "." and "-" alike, exactly one before the month and one before the year.
        const char16_t* const second = std::find_if(separator + 1, last, kIsSeparator);
        if (second == last || std::find_if(second + 1, last, kIsSeparator) != last) {
            return false;
        }
        fields[0] = first;
        fields[1] = separator + 1;
        fields[2] = second + 1;
        fields[3] = last;
    } else {
        // Bare digits: two of day, two of month, the rest the year, counted from the start of
        // the text. A blank before the day is skipped, and so is a "+" (the sign that goes once
        // the slashes are in); two blanks put the first slash first.
        const auto size = static_cast<std::ptrdiff_t>(text.size());
        if (first - begin >= 2 || size < 5) {
            return false;
        }
        fields[0] = first == begin && *first == u'+' ? first + 1 : first;
        fields[1] = begin + 2;
        fields[2] = begin + 4;
        fields[3] = last;
        if (fields[0] > fields[1] || fields[3] < fields[2]) {
            return false;
        }
    }
    int day = 0;
    int month = 0;
    int year = 0;
    std::ptrdiff_t digits = 0;
    return ReadField(fields[0], separated ? fields[1] - 1 : fields[1], 2, day, digits) &&
           ReadField(fields[1], separated ? fields[2] - 1 : fields[2], 2, month, digits) &&
           ReadField(fields[2], fields[3], 4, year, digits) &&
           rt::DateFromFields(day, month, year, digits, date) &&
           static_cast<int>(date.ymd.year()) >= 1000;
}

}  // namespace

Text UnifyDateSeparators(TextView text) {
    text = WithoutSign(text);
    Text result(text.size(), u'\0');
    std::transform(text.begin(), text.end(), result.begin(), kUnified);
    return result;
}

void NormalizeDateInto(Text& out, TextView text, Text& pattern) {
    if (pattern.empty()) {
        pattern = kDefaultDatePattern;
    }
    // `text` is read whole before `out` is written, so it may be a view of `out`.
    if (rt::Date date; ReadNormalizedDate(text, date)) {
        rt::FormatDateInto(out, date, pattern);
        return;
    }
    out.assign(kInvalidDate);
}

void NormalizeDateInto(Text& out, TextView text, const rt::DatePattern& pattern) {
    if (rt::Date date; ReadNormalizedDate(text, date)) {
        pattern.WriteInto(out, date);
        return;
    }
    out.assign(kInvalidDate);
}

Text NormalizeDate(TextView text, Text& pattern) {
    Text out;
    NormalizeDateInto(out, text, pattern);
    return out;
}

}  // namespace vornel::DeVavModules
