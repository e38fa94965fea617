// The published enumerations as data: each one's name and its constants, names and values in
// the published order. The type description publishes them as they stand here; the Qt
// bindings' enumerations are held against them by their tests.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "control/input_kind.h"
#include "currency/currency_table.h"
#include "runtime/text.h"

namespace vornel {

struct EnumConstant {
    TextView name;  // also its description
    std::int32_t value;
};

struct PublishedEnum {
    TextView name;
    std::span<const EnumConstant> constants;
};

namespace enumerations {

// Money is the order of the currency table: each constant is a row's code.
inline constexpr std::array<EnumConstant, kCurrencyCount> kMoney = [] {
    std::array<EnumConstant, kCurrencyCount> constants{};
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        constants[i] = {kCurrencies[i].code, static_cast<std::int32_t>(i)};
    }
    return constants;
}();
// Spelled as published.
inline constexpr std::array<EnumConstant, 4> kInputType{{
    {u"ebAlpa", ToPublished(InputKind::ebAlpa)},
    {u"ebNumeric", ToPublished(InputKind::ebNumeric)},
    {u"ebDate", ToPublished(InputKind::ebDate)},
    {u"ebCurrency", ToPublished(InputKind::ebCurrency)},
}};
inline constexpr std::array<EnumConstant, 2> kSignedConstants{{{u"ebYes", -1}, {u"ebNo", 0}}};
inline constexpr std::array<EnumConstant, 4> kScrolls{{
    {u"None", 0},
    {u"Horizontal", 1},
    {u"Vetical", 2},
    {u"Both", 3},
}};

}  // namespace enumerations

// In the order the type description publishes them.
inline constexpr std::array<PublishedEnum, 4> kPublishedEnums{{
    {u"Money", enumerations::kMoney},
    {u"InputType", enumerations::kInputType},
    {u"SignedConstants", enumerations::kSignedConstants},
    {u"Scrolls", enumerations::kScrolls},
}};

}  // namespace vornel
