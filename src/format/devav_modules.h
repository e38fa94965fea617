// DeVavModules: the shared formatting procedures used by the control, the currency conversion
// and the property page. Free functions without state.
#pragma once

#include <cstdint>

#include "runtime/core_export.h"
#include "runtime/locale.h"
#include "runtime/text.h"

namespace vornel::rt {
class DatePattern;
}  // namespace vornel::rt

namespace vornel::DeVavModules {

// Reads the leading number of `text` as Val reads it (its first comma read as a point, later
// commas left as they are) and writes it with the pattern built from the settings: "#" when
// `isSigned`, `integers` - 1 further "#", "0", then "." and `decimals` "0" when `decimals` is
// not 0. So every integer digit is shown, a negative value keeps its "-", and exactly
// `decimals` places follow, halves away from zero. The point is written as the locale's
// separator. A text without a number formats as zero.
//
// The number is rounded from its own decimal digits, however many it has, never through a
// double: "9007199254740993" shows as 9007199254740993.00 and "1e309" as a 1 with 309 zeros.
// An exponent is written out in full, up to 32,767 zeros beyond the digits; a number whose
// exponent asks for more is written with it, as the runtime writes a large number, with all
// its significant digits and no decimals ("1.5e40000" shows as 1.5E+40000).
//
// Digit counts out of range: `integers` below 1 behaves as 1 and `decimals` below 0 as 0; counts
// up to 32,767 work in time linear in the result. Never throws and allocates nothing beyond
// `out`'s own growth, for any text.
[[nodiscard]] Text FormatNumeric(TextView text, bool isSigned, std::int16_t integers,
                                 std::int16_t decimals, const Locale& locale);
// The same into `out` (replacing its content), reusing its capacity.
void FormatNumericInto(Text& out, TextView text, bool isSigned, std::int16_t integers,
                       std::int16_t decimals, const Locale& locale);

// The leading number of `text`, its first comma read as a point; 0 when there is none.
[[nodiscard]] VORNEL_CORE_EXPORT double ParseDecimal(TextView text);

// Drops one leading "-" or "+", then turns every "." and every "-" into "/". Never adds or
// removes a "/".
[[nodiscard]] Text UnifyDateSeparators(TextView text);

// The date `text` denotes, written with `pattern`, or the placeholder "  /  /  " when it is no
// date. Separators are unified first; a text without "/" gets slashes after its second and
// fourth characters and is tried once more. The no-date value "00:00:00" and years below 1000
// fail. An empty `pattern` is replaced by "dd/mm/yy" in the caller's variable.
[[nodiscard]] Text NormalizeDate(TextView text, Text& pattern);
// The same into `out` (replacing its content), reusing its capacity.
void NormalizeDateInto(Text& out, TextView text, Text& pattern);
// The same with a pattern read once (rt::DatePattern), for a caller that writes many dates with
// it: nothing is allocated once `out` has room for the date. An empty pattern writes an empty
// text: the caller replaces it by "dd/mm/yy" before reading it.
void NormalizeDateInto(Text& out, TextView text, const rt::DatePattern& pattern);

inline constexpr TextView kInvalidDate = u"  /  /  ";
inline constexpr TextView kNoDate = u"00:00:00";
inline constexpr TextView kDefaultDatePattern = u"dd/mm/yy";

}  // namespace vornel::DeVavModules
