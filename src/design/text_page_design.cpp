// The controls of the property page "Text", one row each: kind, frame, position in twips,
// caption and list entries, as the page is drawn.
#include <array>
#include <utility>

#include "currency/currency_table.h"
#include "design/text_page.h"

namespace vornel::design {
namespace {

using C = PageControl;
using K = PageControlKind;

// Load uses the control's InputType as a position in this list, while Apply writes the item data
// back. The two must therefore stay equal in every row, and the order must match kKindFrames in
// the page's code.
constexpr std::array<ListEntry, 4> kInputTypeEntries{{
    {u"Alpha", 0},
    {u"Numeric", 1},
    {u"Date", 2},
    {u"Currency", 3},
}};

// Load selects position 0 for a Signed of -1 and position 1 otherwise; Apply writes the item data,
// so "Yes" goes back as -1 and "No" as 0. Swapping the rows would invert the setting on load.
constexpr std::array<ListEntry, 2> kSignedEntries{{
    {u"Yes", -1},
    {u"No", 0},
}};

// The page writes the text of this combo, picked or typed, and does not use the item data, which
// is why every row has 0.
constexpr std::array<ListEntry, 5> kOutputFormatEntries{{
    {u"dd/mm/yy", 0},
    {u"dd/mm/yyyy", 0},
    {u"dd/mmm/yy", 0},
    {u"dd/mmm/yyyy", 0},
    {u"ddd/mmm/yyyy", 0},
}};

// The codes of the currency table in its order, so that a position of the list is a currency
// index.
template <std::size_t... I>
constexpr std::array<ListEntry, kCurrencyCount> CurrencyEntries(std::index_sequence<I...>) {
    // Expands to one entry for each index, with the item data equal to the position.
    return {{{kCurrencies[I].code, static_cast<std::int32_t>(I)}...}};
}
constexpr std::array<ListEntry, kCurrencyCount> kCurrencyEntries =
    CurrencyEntries(std::make_index_sequence<kCurrencyCount>{});

// Marks the rows that sit directly on the page. For a row with a frame, the position counts from
// that frame: txtIntegers at 1200, 600 inside Frame1 at 120, 480 stands at 1320, 1080 on the page,
// or 88, 72 in pixels.
constexpr std::optional<PageControl> kOnPage = std::nullopt;

// DesignOf indexes this table by the enumeration's value, so a new control needs its row at the
// same place as its enumerator. A row that leaves out the last field has no typing limit; only
// txtIntegers and txtDecimals set one, 2 characters. The caption is also the text the TextPage
// constructor gives the control.
constexpr std::array<PageControlDesign, kPageControlCount> kDesign{{
    {C::cboInputType,
     "cboInputType",
     K::kDropDownList,
     kOnPage,
     {1440, 120, 1695, 315},
     u"",
     kInputTypeEntries},
    {C::Frame1, "Frame1", K::kFrame, kOnPage, {120, 480, 4335, 1095}, u"Numeric", {}},
    {C::cboSigned,
     "cboSigned",
     K::kDropDownCombo,
     C::Frame1,
     {1710, 240, 1695, 315},
     u"cboSigned",
     kSignedEntries},
    {C::txtIntegers, "txtIntegers", K::kTextBox, C::Frame1, {1200, 600, 405, 330}, u"", {}, 2},
    {C::txtDecimals, "txtDecimals", K::kTextBox, C::Frame1, {3240, 600, 420, 330}, u"", {}, 2},
    {C::Frame2, "Frame2", K::kFrame, kOnPage, {120, 1680, 4335, 1215}, u"Alpha", {}},
    {C::txtAuthorizedChars,
     "txtAuthorizedChars",
     K::kTextBox,
     C::Frame2,
     {1440, 240, 2700, 330},
     u"",
     {}},
    {C::txtMaxLength, "txtMaxLength", K::kTextBox, C::Frame2, {1470, 720, 420, 330}, u"", {}},
    {C::Frame3, "Frame3", K::kFrame, kOnPage, {120, 3000, 4335, 735}, u"Date", {}},
    {C::cboOutputFormat,
     "cboOutputFormat",
     K::kDropDownCombo,
     C::Frame3,
     {1440, 240, 2655, 315},
     u"",
     kOutputFormatEntries},
    {C::Frame4, "Frame4", K::kFrame, kOnPage, {120, 3840, 4335, 975}, u"Currency", {}},
    {C::cboMoneyRef,
     "cboMoneyRef",
     K::kDropDownList,
     C::Frame4,
     {1800, 240, 1935, 315},
     u"",
     kCurrencyEntries},
    {C::cboMoneyTgt,
     "cboMoneyTgt",
     K::kDropDownList,
     C::Frame4,
     {1800, 600, 1935, 315},
     u"",
     kCurrencyEntries},
    {C::txtText, "txtText", K::kTextBox, kOnPage, {1440, 5160, 2775, 375}, u"", {}},
    {C::txtFormatedText, "txtFormatedText", K::kPreview, kOnPage, {1440, 5640, 2775, 375}, u"", {}},
    {C::lblInputType, "lblInputType", K::kLabel, kOnPage, {120, 240, 1125, 240}, u"InputType:", {}},
    {C::lblSigned, "lblSigned", K::kLabel, C::Frame1, {360, 240, 1245, 240}, u"Signed:", {}},
    {C::lblIntegers, "lblIntegers", K::kLabel, C::Frame1, {360, 600, 780, 240}, u"Integers:", {}},
    {C::lblDecimals, "lblDecimals", K::kLabel, C::Frame1, {2400, 600, 765, 240}, u"Decimals:", {}},
    {C::lblAuthorizedChars,
     "lblAuthorizedChars",
     K::kLabel,
     C::Frame2,
     {120, 240, 1380, 240},
     u"AuthorizedChars:",
     {}},
    {C::lblMaxLength,
     "lblMaxLength",
     K::kLabel,
     C::Frame2,
     {120, 720, 1245, 240},
     u"MaxLength:",
     {}},
    {C::Label1, "Label1", K::kLabel, C::Frame3, {120, 240, 1095, 255}, u"OutputFormat", {}},
    {C::Label4, "Label4", K::kLabel, C::Frame4, {240, 240, 1095, 255}, u"Money Ref", {}},
    {C::Label5, "Label5", K::kLabel, C::Frame4, {240, 600, 1095, 255}, u"Money Tgt", {}},
    {C::Label2, "Label2", K::kLabel, kOnPage, {120, 5160, 1215, 255}, u"Text ", {}},
    {C::Label3, "Label3", K::kLabel, kOnPage, {120, 5640, 1215, 255}, u"Formated Text", {}},
}};

// Two swapped rows would make DesignOf return another control's kind and entries without any
// error. A row missing at the end is caught too: it is filled with zeros, and its id 0 differs
// from its index.
constexpr bool RowsFollowTheEnumeration() {
    for (std::size_t i = 0; i < kDesign.size(); ++i) {
        if (static_cast<std::size_t>(kDesign[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Evaluated while compiling, so a misplaced row stops the build and costs nothing at run time.
static_assert(RowsFollowTheEnumeration());

}  // namespace

std::span<const PageControlDesign, kPageControlCount> PageDesign() {
    // The span views a constant with static lifetime, so callers may keep it, and references to
    // its rows, for as long as the program runs.
    return kDesign;
}

const PageControlDesign& DesignOf(PageControl id) {
    // There is no range check: `id` must be one of the enumerators, not a number cast from
    // outside.
    return kDesign[static_cast<std::size_t>(id)];
}

std::optional<PageControl> FindPageControl(std::string_view name) {
    // A linear search, enough for 26 rows. Names compare with case, so "frame1" does not find
    // Frame1.
    for (const PageControlDesign& row : kDesign) {
        if (row.name == name) {
            return row.id;
        }
    }
    return std::nullopt;
}

}  // namespace vornel::design
