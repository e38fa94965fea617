// Date normalization of the shared module DeVavModules.
#include <algorithm>

#include "format/devav_modules.h"
#include "platform/runtime.h"

namespace vornel::DeVavModules {
namespace {

// A date typed as bare digits: two digits of day, two of month, then the year. The slashes go
// after the second and the fourth character; parts past the end are empty, so "1" becomes
// "1//" and the empty text "//".
[[nodiscard]] Text InsertSlashes(TextView text) {
    Text result;
    result.reserve(text.size() + 2);
    result.append(rt::Left(text, 2));
    result.push_back(u'/');
    result.append(rt::Mid(text, 3, 2));
    result.push_back(u'/');
    result.append(rt::Mid(text, 5));
    return result;
}

}  // namespace

Text UnifyDateSeparators(TextView text) {
    // Only the first sign goes: "--25" keeps its second one, which becomes a slash below.
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    Text result(text);
    std::replace(result.begin(), result.end(), u'.', u'/');
    std::replace(result.begin(), result.end(), u'-', u'/');
    return result;
}

Text NormalizeDate(TextView text, Text& pattern) {
    if (pattern.empty()) {
        pattern = kDefaultDatePattern;
    }
    Text s(text);
    // The slashes inserted after the first pass are never removed by UnifyDateSeparators, so the
    // second pass either finds a date or fails at the "/" test: there is no third.
    for (int pass = 0; pass < 2; ++pass) {
        s = UnifyDateSeparators(s);
        if (s != kNoDate) {
            // One parse serves the date test, the year test and the writing.
            if (const auto date = rt::ParseDate(s)) {
                if (static_cast<int>(date->ymd.year()) < 1000) {
                    return Text(kInvalidDate);
                }
                return rt::FormatDate(*date, pattern);
            }
        }
        if (s.find(u'/') != Text::npos) {
            return Text(kInvalidDate);
        }
        s = InsertSlashes(s);
    }
    return Text(kInvalidDate);
}

}  // namespace vornel::DeVavModules
