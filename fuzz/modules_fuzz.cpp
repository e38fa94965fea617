// Fuzzes the shared formatting procedures with any text and any digit counts: FormatNumeric,
// ParseDecimal, UnifyDateSeparators and NormalizeDate. Each result is checked against the
// procedure's contract, against the runtime primitives it is defined by and, for numbers,
// against a slow rounding of the whole digit text.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "format/devav_modules.h"
#include "fuzz_input.h"
#include "runtime/number_scan.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using namespace vornel::DeVavModules;
using vornel::fuzz::Check;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number pattern FormatNumeric documents, for counts already in range.
Text NumberPattern(bool isSigned, int integers, int decimals) {
    Text pattern(static_cast<std::size_t>(integers - 1 + (isSigned ? 1 : 0)), u'#');
    pattern += u'0';
    if (decimals > 0) {
        pattern += u'.';
        pattern.append(static_cast<std::size_t>(decimals), u'0');
    }
    return pattern;
}

// The leading number ParseDecimal reads, or nullopt when it is too large for a double.
std::optional<double> ReadDecimal(const Text& text) {
    try {
        const double value = ParseDecimal(text);
        Text pointed = text;
        if (const auto comma = pointed.find(u','); comma != Text::npos) {
            pointed[comma] = u'.';
        }
        Check(value == rt::Val(pointed), "ParseDecimal is Val with the first comma as a point");
        return value;
    } catch (const RuntimeError& error) {
        Check(error.GetCode() == ErrorCode::kOverflow, "ParseDecimal fails only with Overflow");
        return std::nullopt;
    }
}

// FormatNumeric written the slow way, on whole texts: the digit run with the point put where
// the exponent says, padded with zeros, rounded half away from zero on the first digit left out.
// For exponents of at most 1,000.
Text ReferenceFormat(const rt::ScannedNumber& number, std::size_t places, char16_t separator) {
    Text digits = Text(number.intDigits) + Text(number.fracDigits);
    std::int64_t point = static_cast<std::int64_t>(number.intDigits.size()) + number.exponent;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), u'0');
        point = 0;
    }
    const auto keep = static_cast<std::size_t>(point) + places;
    if (digits.size() < keep + 1) {
        digits.append(keep + 1 - digits.size(), u'0');
    }
    const bool up = digits[keep] >= u'5';
    digits.resize(keep);
    digits.insert(0, 1, u'0');  // room for a carry
    if (up) {
        std::size_t i = digits.size();
        while (digits[i - 1] == u'9') {
            digits[--i] = u'0';
        }
        ++digits[i - 1];
    }
    Text integer = digits.substr(0, digits.size() - places);
    integer.erase(0, std::min(integer.find_first_not_of(u'0'), integer.size() - 1));
    Text result = integer;
    if (places > 0) {
        result += separator;
        result += digits.substr(digits.size() - places);
    }
    const bool zero =
        std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c == u'0'; });
    return number.negative && !zero ? u"-" + result : result;
}

void FuzzFormatNumeric(const Text& text, bool isSigned, std::int16_t integers,
                       std::int16_t decimals, const Locale& locale) {
    const Text shown = FormatNumeric(text, isSigned, integers, decimals, locale);
    Text into = u"old";
    FormatNumericInto(into, text, isSigned, integers, decimals, locale);
    Check(into == shown, "FormatNumericInto writes what FormatNumeric returns");

    const rt::ScannedNumber number = rt::ScanLeadingNumber(text, u',');
    const std::optional<std::int64_t> order = rt::LeadingExponent(number);
    const std::size_t places = static_cast<std::size_t>(std::max<int>(decimals, 0));
    std::size_t i = shown.empty() || shown.front() != u'-' ? 0 : 1;
    const std::size_t firstDigit = i;
    while (i < shown.size() && IsDigit(shown[i])) {
        ++i;
    }
    Check(i > firstDigit, "FormatNumeric writes an integer digit");
    if (shown.find(u'E') != Text::npos) {
        // Only a number far beyond any plain form keeps its exponent: d[.ddd]E+ddd.
        Check(order && *order > 32767 && i == firstDigit + 1,
              "only an exponent beyond 32,767 zeros is kept, after one digit");
        std::size_t e = shown.find(u'E');
        Check(e + 2 < shown.size() && shown[e + 1] == u'+' &&
                  std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(e) + 2, shown.end(),
                              IsDigit),
              "a kept exponent is written E+ddd");
        return;
    }
    // Shape: an optional "-", at least one digit, then the separator and exactly `decimals`
    // digits when there are decimals.
    if (places == 0) {
        Check(i == shown.size(), "FormatNumeric writes no point without decimals");
    } else {
        Check(i < shown.size() && shown[i] == locale.decimalSeparator &&
                  shown.size() - i - 1 == places &&
                  std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end(),
                              IsDigit),
              "FormatNumeric writes the separator and exactly `decimals` digits");
    }

    if (number.exponent >= -1000 && number.exponent <= 1000 && places <= 1000) {
        Check(shown == ReferenceFormat(number, places, locale.decimalSeparator),
              "FormatNumeric rounds the number's own digits");
    }
    // A number of at most 15 significant digits in a double's normal range is its double's
    // shortest text: the same as Format of the value Val reads.
    const Text all = Text(number.intDigits) + Text(number.fracDigits);
    const std::size_t first = std::min(all.find_first_not_of(u'0'), all.size());
    const std::size_t last = all.find_last_not_of(u'0');
    const std::size_t significant = last == Text::npos ? 0 : last + 1 - first;
    if (const auto value = ReadDecimal(text);
        value && significant <= 15 && (!order || (*order > -290 && *order < 290))) {
        const Text pattern = NumberPattern(isSigned, std::max<int>(integers, 1), decimals);
        Check(shown == rt::Format(*value, pattern, locale),
              "FormatNumeric is Format of the value with the built pattern");
    }
}

void FuzzDates(const Text& text, Text pattern) {
    const Text unified = UnifyDateSeparators(text);
    const bool sign = !text.empty() && (text.front() == u'-' || text.front() == u'+');
    Check(unified.size() + (sign ? 1 : 0) == text.size(), "UnifyDateSeparators drops one sign");
    Check(unified.find_first_of(u".-") == Text::npos, "UnifyDateSeparators leaves no . or -");
    const auto slashes = [](TextView t) {
        return std::count_if(t.begin(), t.end(),
                             [](char16_t c) { return c == u'/' || c == u'.' || c == u'-'; });
    };
    Check(slashes(unified) + (sign && text.front() == u'-' ? 1 : 0) == slashes(text),
          "UnifyDateSeparators turns each separator into one slash");

    const bool emptyPattern = pattern.empty();
    const Text shown = NormalizeDate(text, pattern);
    Check(!emptyPattern || pattern == kDefaultDatePattern, "an empty pattern becomes dd/mm/yy");
    Check(text != kNoDate || shown == kInvalidDate, "the no-date value is no date");

    // A date written in full reads back as itself.
    Text full = u"dd/mm/yyyy";
    const Text written = NormalizeDate(text, full);
    Check((written == kInvalidDate) == (shown == kInvalidDate),
          "the pattern does not decide whether a text is a date");
    if (written != kInvalidDate) {
        Check(NormalizeDate(written, full) == written, "a normalised date normalises to itself");
        Check(rt::IsDate(written) && rt::Year(written) >= 1000, "a normalised date is a date");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const Locale locale{data.ConsumeBool() ? u',' : u'.'};
    const bool isSigned = data.ConsumeBool();
    // Mostly the counts a property page offers; now and then any 16-bit count.
    const bool wide = data.ConsumeIntegral<std::uint8_t>() == 0xFF;
    const auto integers = wide ? data.ConsumeIntegral<std::int16_t>()
                               : data.ConsumeIntegralInRange<std::int16_t>(-2, 20);
    const auto decimals = wide ? data.ConsumeIntegral<std::int16_t>()
                               : data.ConsumeIntegralInRange<std::int16_t>(-2, 20);
    Text pattern = fuzz::ConsumeText(data, 40);
    const Text text = fuzz::ConsumeText(data, 100000);

    FuzzFormatNumeric(text, isSigned, integers, decimals, locale);
    FuzzDates(text, std::move(pattern));
    return 0;
}
