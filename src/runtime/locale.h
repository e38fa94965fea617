// The user's number conventions, as far as the control depends on them.
#pragma once

namespace vornel {

// Number-to-text conversions write this separator; text-to-number conversions (other than Val,
// which knows only the point) read it. The control's own formatting accepts both "." and ",".
struct Locale {
    char16_t decimalSeparator = u'.';

    friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace vornel
