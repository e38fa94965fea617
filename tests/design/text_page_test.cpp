// The property page "Text": what it loads from the first selected control, what its own
// handlers do, and what it applies, failures included.
#include "design/text_page.h"

#include <optional>
#include <utility>
#include <vector>

#include "../control/control_fixture.h"
#include "library/dispatch.h"

namespace vornel {
namespace {

using design::PageControl;
using design::TextPage;
using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;
using C = PageControl;

// A property written to the control through its dispatch interface, as a host writes it.
struct Setting {
    // Must be a name that FindMember knows, because the helpers dereference its result directly.
    TextView name;
    Variant value;
};

// Ties one page to one control. Tests write the control with NewWith or Let, move values to the
// page with Load, edit the page, and move them back with Apply. Record then tells which properties
// the control reported as changed, and Get reads them back.
class PageTest : public ControlTest {
protected:
    // Property pages work on controls at design time, so user mode is off before any control is
    // made.
    PageTest() { m_form.SetUserMode(false); }

    // A new control at design time with `settings` written to it; the record starts empty.
    void NewWith(const std::vector<Setting>& settings) {
        New();
        // Settings are written in the order given, which matters where one property affects how
        // another is taken, as InputType does for Text.
        for (const Setting& setting : settings) {
            Let(setting.name, setting.value);
        }
        // Reading the record also empties it, so the notifications of the writes above don't show
        // up in a later check.
        Record();
    }
    void Let(TextView name, const Variant& value) {
        (void)library::Invoke(Control(), *FindMember(name), Access::kLet, std::span(&value, 1),
                              Locale{});
    }
    Variant Get(TextView name) {
        return library::Invoke(Control(), *FindMember(name), Access::kGet, {}, Locale{});
    }

    void Load() { m_page.SelectionChanged(Selection(), Locale{}); }
    void Apply() { m_page.ApplyChanges(Selection(), Locale{}); }
    // Loads, applies and clears the record: the page is then unchanged.
    void LoadAndApply() {
        // Loading itself marks the page changed. The apply that follows is what clears the mark,
        // and it writes every property, so its notifications are dropped as well.
        Load();
        Apply();
        Record();
    }
    // Built at each call, so it points to the control that Control() gives at that moment.
    [[nodiscard]] std::vector<Ostrel*> Selection() { return {&Control()}; }

    [[nodiscard]] std::string PageText(PageControl id) const { return Utf8(m_page.GetText(id)); }
    // The one frame that is enabled, or nullopt when it is not exactly one.
    [[nodiscard]] std::optional<PageControl> EnabledFrame() const {
        std::optional<PageControl> enabled;
        for (const C frame : {C::Frame1, C::Frame2, C::Frame3, C::Frame4}) {
            if (m_page.IsEnabled(frame)) {
                // A second enabled frame ends the search with nullopt. No enabled frame gives
                // nullopt too, so a test that expects all four enabled has to ask for each one.
                if (enabled) {
                    return std::nullopt;
                }
                enabled = frame;
            }
        }
        return enabled;
    }

    // Keeps its state between the rows of a table test; rows that need a page as designed assign a
    // new TextPage first.
    TextPage m_page;
};

// ---- Loading ------------------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    std::vector<Setting> settings;
    std::optional<ErrorCode> error;  // the load stops with it
    // As in the other index fields, -1 means that no entry is selected.
    std::int16_t inputTypeIndex;
    std::optional<PageControl> frame;  // the enabled frame; none: all four as designed
    // Entry 0 is "Yes" and entry 1 is "No", so a Signed of true gives 0.
    std::int16_t signedIndex;
    const char* maxLength;
    const char* text;
    // Expected in txtFormatedText: the control's formatted value, which may differ from the raw
    // text above.
    const char* preview;
    // A new control gives 7 here ("FRF") and 0 for the target ("EUR"), which is what rows that set
    // neither property expect.
    std::int16_t moneyRefIndex;
    std::int16_t moneyTgtIndex;
};

// Numeric text "12,5" with two decimals previews as "12.50", and "-1234.5" with none as "-1235",
// the half rounded away from zero; Signed false and Integers 3 leave that text as it is. The date
// "251203" is kept as "25/12/03" and previews in its pattern as "25/12/2003". The rows with an
// error show the load order: whatever is read after the bad value keeps its designed state, so a
// bad MoneyRef leaves both currency lists at -1, while a bad MoneyTarget leaves MoneyRef at 7.
const LoadCase kLoadCases[] = {
    // Each kind of entry selects its entry and enables its frame; the preview follows the kind.
    {"NumericShowsFormattedPreview",
     {{u"InputType", 1},
      {u"Signed", true},
      {u"Integers", 9},
      {u"Decimals", 2},
      {u"MaxLength", 7},
      {u"Text", u"12,5"}},
     std::nullopt,
     1,
     C::Frame1,
     0,
     "7",
     "12,5",
     "12.50",
     7,
     0},
    {"CurrencyShowsRawText",
     {{u"InputType", 3}, {u"Text", u"1234,5"}, {u"MoneyTarget", 8}},
     std::nullopt,
     3,
     C::Frame4,
     1,
     "0",
     "1234,5",
     "1234,5",
     7,
     8},
    {"AlphaShowsText",
     {{u"AuthorizedChars", u"ab"}, {u"Text", u"ab ba"}},
     std::nullopt,
     0,
     C::Frame2,
     1,
     "0",
     "ab ba",
     "ab ba",
     7,
     0},
    {"DateShowsNormalizedDate",
     {{u"InputType", 2}, {u"OutputFormat", u"dd/mm/yyyy"}, {u"Text", u"251203"}},
     std::nullopt,
     2,
     C::Frame3,
     1,
     "0",
     "25/12/03",
     "25/12/2003",
     7,
     0},
    {"DateInvalidShowsPlaceholder",
     {{u"InputType", 2}, {u"Text", u"31/02/03"}},
     std::nullopt,
     2,
     C::Frame3,
     1,
     "0",
     "00:00:00",
     "  /  /  ",
     7,
     0},
    {"NumericUnsignedShowsNo",
     {{u"InputType", 1},
      {u"Signed", false},
      {u"Integers", 3},
      {u"Decimals", 0},
      {u"Text", u"-1234.5"}},
     std::nullopt,
     1,
     C::Frame1,
     1,
     "0",
     "-1234.5",
     "-1235",
     7,
     0},
    // No entry for InputType -1: the Currency frame is enabled and loading goes on.
    {"InputTypeMinusOneSelectsNoEntry",
     {{u"InputType", -1}, {u"Text", u"x"}},
     std::nullopt,
     -1,
     C::Frame4,
     1,
     "0",
     "x",
     "x",
     7,
     0},
    // A position outside a list stops the load where it is read.
    {"InputTypeOutsideListStopsAtOnce",
     {{u"InputType", 7}, {u"Text", u"x"}},
     ErrorCode::kInvalidPropertyValue,
     -1,
     std::nullopt,
     -1,
     "",
     "",
     "",
     -1,
     -1},
    {"MoneyRefOutsideListStopsAfterPreview",
     {{u"InputType", 3}, {u"Text", u"5"}, {u"MoneyRef", 16}},
     ErrorCode::kInvalidPropertyValue,
     3,
     C::Frame4,
     1,
     "0",
     "5",
     "5",
     -1,
     -1},
    {"MoneyTargetOutsideListStopsAfterMoneyRef",
     {{u"InputType", 3}, {u"Text", u"5"}, {u"MoneyTarget", -2}},
     ErrorCode::kInvalidPropertyValue,
     3,
     C::Frame4,
     1,
     "0",
     "5",
     "5",
     7,
     -1},
};

TEST_F(PageTest, LoadsFromTheControlByName) {
    for (const LoadCase& row : kLoadCases) {
        SCOPED_TRACE(row.name);
        // A load that stops early leaves the remaining controls untouched, so without a new page
        // they would still show the previous row's values.
        m_page = TextPage();
        NewWith(row.settings);

        if (row.error) {
            // The error must reach the caller; the checks below then look at how far the load got.
            ExpectRuntimeError([&] { Load(); }, *row.error);
        } else {
            Load();
        }

        EXPECT_EQ(m_page.GetListIndex(C::cboInputType), row.inputTypeIndex);
        if (row.frame) {
            EXPECT_EQ(EnabledFrame(), row.frame);
        } else {
            // EnabledFrame can't tell four enabled frames from none, so each is asked for by
            // itself.
            EXPECT_TRUE(m_page.IsEnabled(C::Frame1) && m_page.IsEnabled(C::Frame2) &&
                        m_page.IsEnabled(C::Frame3) && m_page.IsEnabled(C::Frame4));
        }
        EXPECT_EQ(m_page.GetListIndex(C::cboSigned), row.signedIndex);
        EXPECT_EQ(PageText(C::txtMaxLength), row.maxLength);
        EXPECT_EQ(PageText(C::txtText), row.text);
        EXPECT_EQ(PageText(C::txtFormatedText), row.preview);
        EXPECT_EQ(m_page.GetListIndex(C::cboMoneyRef), row.moneyRefIndex);
        EXPECT_EQ(m_page.GetListIndex(C::cboMoneyTgt), row.moneyTgtIndex);
        // Loading marks the page changed once the kind of entry is selected.
        EXPECT_EQ(m_page.IsChanged(), row.inputTypeIndex != -1 || !row.error);
    }
}

TEST_F(PageTest, LoadShowsTheControlsSettingsAsTexts) {
    // Decimals of -1 and a pattern outside the list are both allowed on the control, and the page
    // has to show them as they are.
    NewWith({{u"InputType", 1},
             {u"Integers", 12},
             {u"Decimals", -1},
             {u"AuthorizedChars", u"0-9"},
             {u"OutputFormat", u"yyyy"}});
    Load();

    EXPECT_EQ(PageText(C::cboInputType), "Numeric");
    EXPECT_EQ(PageText(C::txtIntegers), "12");
    EXPECT_EQ(PageText(C::txtDecimals), "-1");
    EXPECT_EQ(PageText(C::cboSigned), "No");
    EXPECT_EQ(PageText(C::txtAuthorizedChars), "0-9");
    // A pattern of the control's own: the combo shows it with no entry selected.
    EXPECT_EQ(PageText(C::cboOutputFormat), "yyyy");
    EXPECT_EQ(m_page.GetListIndex(C::cboOutputFormat), -1);
    EXPECT_EQ(PageText(C::cboMoneyRef), "FRF");
    EXPECT_EQ(PageText(C::cboMoneyTgt), "EUR");
    // Reading changes nothing on the control.
    EXPECT_EQ(Record(), Lines{});
}

TEST_F(PageTest, DatePreviewLeavesAnEmptyPatternEmpty) {
    // With an empty pattern the preview still shows the date as "25/12/03". The pattern itself
    // must stay empty in the combo and on the control, or a later apply would store a pattern
    // nobody chose.
    NewWith({{u"InputType", 2}, {u"Text", u"251203"}, {u"OutputFormat", u""}});
    Load();
    EXPECT_EQ(PageText(C::txtFormatedText), "25/12/03");
    EXPECT_EQ(PageText(C::cboOutputFormat), "");
    EXPECT_EQ(Get(u"OutputFormat"), Variant(u""));
}

TEST_F(PageTest, OnlyTheFirstSelectedControlIsLoadedAndWritten) {
    HeadlessInstance& first = m_form.New(u"First");
    HeadlessInstance& second = m_form.New(u"Second");
    // Gives the second control another kind than the first, so an apply that reached it would show
    // in InputType as well as in Text.
    second.GetControl().SetInputType(1);
    const std::vector<Ostrel*> selection{&first.GetControl(), &second.GetControl()};

    m_page.SelectionChanged(selection, Locale{});
    // A new control's text is its own name, which tells which of the two was loaded.
    EXPECT_EQ(PageText(C::txtText), "First");
    m_page.ReplaceText(C::txtText, u"new");
    Record();
    m_page.ApplyChanges(selection, Locale{});

    EXPECT_EQ(first.GetControl().GetText(), Variant(u"new"));
    EXPECT_EQ(second.GetControl().GetText(), Variant(u"Second"));
    EXPECT_EQ(second.GetControl().GetInputType(), 1);
}

TEST_F(PageTest, AnEmptySelectionLoadsAndWritesNothing) {
    m_page.SelectionChanged({}, Locale{});
    // Nothing was loaded, so the combo still shows its designed text, which is its own name.
    EXPECT_EQ(PageText(C::cboSigned), "cboSigned");
    EXPECT_FALSE(m_page.IsChanged());
}

TEST_F(PageTest, EditingTheTextDoesNotRefreshThePreview) {
    NewWith({{u"InputType", 1}, {u"Text", u"1"}});
    Load();
    m_page.ReplaceText(C::txtText, u"2");
    // The preview comes from the control at load time, and the edit has only reached the page: "2"
    // is typed, yet "1.00" stays.
    EXPECT_EQ(PageText(C::txtFormatedText), "1.00");

    // Once the control itself holds the new text, another load brings the preview up to date.
    Let(u"Text", u"3");
    Load();
    EXPECT_EQ(PageText(C::txtFormatedText), "3.00");
}

// ---- The page's own handlers --------------------------------------------------------------------

struct KindCase {
    std::int16_t position;
    PageControl frame;
    const char* maxLength;
};

// Every case starts from a MaxLength of 5. Choosing Numeric or Date resets the page's field to
// "0", while Alpha and Currency leave the 5 alone.
TEST_F(PageTest, ChoosingAKindEnablesItsFrameAndNumbersClearMaxLength) {
    const KindCase kinds[] = {
        {0, C::Frame2, "5"},  // Alpha
        {1, C::Frame1, "0"},  // Numeric
        {2, C::Frame3, "0"},  // Date
        {3, C::Frame4, "5"},  // Currency
    };
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.position);
        m_page = TextPage();
        NewWith({{u"MaxLength", 5}});
        Load();
        m_page.ClickEntry(C::cboInputType, kind.position);
        EXPECT_EQ(EnabledFrame(), kind.frame);
        EXPECT_EQ(PageText(C::txtMaxLength), kind.maxLength);
        // Controls inside a disabled frame are disabled with it.
        EXPECT_EQ(m_page.IsEnabled(C::txtMaxLength), kind.frame == C::Frame2);
        EXPECT_EQ(m_page.IsEnabled(C::cboMoneyTgt), kind.frame == C::Frame4);
    }
}

struct MarkCase {
    const char* name;
    std::int16_t kind;  // the InputType loaded, which enables the control's frame
    // A plain function pointer, so the lambdas in the table can't capture and get the page as
    // their argument.
    void (*act)(TextPage& page);
    bool marksChanged;
};

// A click marks the page even when the entry was already selected: InputTypeClicked picks entry 0
// on a control loaded with kind 0. Replacing a text by the same text does not, which the row with
// "Ostrel1" shows by repeating the new control's own text.
const MarkCase kMarkCases[] = {
    {"Text", 0, [](TextPage& p) { p.ReplaceText(C::txtText, u"x"); }, true},
    {"AuthorizedChars", 0, [](TextPage& p) { p.ReplaceText(C::txtAuthorizedChars, u"x"); }, true},
    {"MaxLength", 0, [](TextPage& p) { p.ReplaceText(C::txtMaxLength, u"3"); }, true},
    {"Integers", 1, [](TextPage& p) { p.ReplaceText(C::txtIntegers, u"4"); }, true},
    {"Decimals", 1, [](TextPage& p) { p.ReplaceText(C::txtDecimals, u"4"); }, true},
    {"SignedClicked", 1, [](TextPage& p) { p.ClickEntry(C::cboSigned, 1); }, true},
    {"OutputFormatTyped", 2, [](TextPage& p) { p.ReplaceText(C::cboOutputFormat, u"yy"); }, true},
    {"OutputFormatPicked", 2, [](TextPage& p) { p.ClickEntry(C::cboOutputFormat, 1); }, true},
    {"InputTypeClicked", 0, [](TextPage& p) { p.ClickEntry(C::cboInputType, 0); }, true},
    {"SameTextIsNoChange", 0, [](TextPage& p) { p.ReplaceText(C::txtText, u"Ostrel1"); }, false},
    // cboSigned marks only when an entry is clicked, and the currency lists have no handler.
    {"SignedTyped", 1, [](TextPage& p) { p.ReplaceText(C::cboSigned, u"Maybe"); }, false},
    {"MoneyRefClicked", 3, [](TextPage& p) { p.ClickEntry(C::cboMoneyRef, 2); }, false},
    {"MoneyTgtClicked", 3, [](TextPage& p) { p.ClickEntry(C::cboMoneyTgt, 8); }, false},
};

TEST_F(PageTest, OwnControlsMarkThePageChanged) {
    for (const MarkCase& row : kMarkCases) {
        SCOPED_TRACE(row.name);
        NewWith({{u"InputType", row.kind}});
        LoadAndApply();
        // The page is shared by all rows, so a mark left over here would make the result of the
        // action meaningless.
        ASSERT_FALSE(m_page.IsChanged());
        row.act(m_page);
        EXPECT_EQ(m_page.IsChanged(), row.marksChanged);
    }
}

// The arguments are the control, the text before and the text after the edit. Integers takes two
// characters but refuses a third, Decimals takes "-32768" but refuses a seventh character, and
// txtText accepts a long text.
TEST_F(PageTest, TypingLimitLetsAnEditShortenAnyText) {
    EXPECT_TRUE(TextPage::AcceptsTyping(C::txtIntegers, u"9", u"99"));
    EXPECT_FALSE(TextPage::AcceptsTyping(C::txtIntegers, u"99", u"999"));
    EXPECT_TRUE(TextPage::AcceptsTyping(C::txtDecimals, u"-32768", u"-3276"));
    EXPECT_FALSE(TextPage::AcceptsTyping(C::txtDecimals, u"-32768", u"-327681"));
    EXPECT_TRUE(TextPage::AcceptsTyping(C::txtText, u"", u"any length at all"));
}

// ---- Applying -----------------------------------------------------------------------------------

// A page edit: a text replaced, or, without text, the entry at `position` clicked.
struct Edit {
    // For a combo box both forms of edit are possible: typing a text and clicking an entry.
    PageControl control;
    std::optional<TextView> text;
    // Used only when text is nullopt.
    std::int16_t position = 0;
};

// One trip from control to page and back: load, edit, apply, then compare both the notifications
// and the properties.
struct ApplyCase {
    const char* name;
    std::int16_t kind;        // the InputType of the new control the page is loaded from
    std::vector<Edit> edits;  // then made on the page
    // The error that ends the apply, or nullopt when all writes succeed.
    std::optional<ErrorCode> error;
    Lines record;                // what the control reported while the page applied
    std::vector<Setting> after;  // the control's properties afterwards
};

// Makes a 16-bit Variant, where a bare literal would make one from an int. The table uses it for
// InputType, Integers and Decimals; Signed, MaxLength and the currency positions are given as int.
[[nodiscard]] Variant I2(std::int16_t value) {
    return Variant(value);
}

// The exact order in which an apply writes. All ten properties are written and reported even if a
// single one was edited, and a refused write leaves those after it untouched. The apply tests
// compare the whole list, so a new or moved write changes them too.
const Lines kEveryProperty = {"changed AuthorizedChars", "changed Decimals",  "changed Integers",
                              "changed Signed",          "changed InputType", "changed MaxLength",
                              "changed OutputFormat",    "changed Text",      "changed MoneyRef",
                              "changed MoneyTarget"};

// Number fields are read in two ways. Decimals must be a number, so "x" and "" are type
// mismatches, while MaxLength skips blanks and stops at the first other character, so " 12abc"
// gives 12. Integers of 99999 exceeds the 16-bit maximum of 32767 and overflows; by then Decimals
// is already 4, and Integers keeps its 9. A typed "Yes" matches a list entry and is stored as -1,
// but "yes" matches none and fails. In the last row InputType 3 is written before MaxLength -3 is
// refused.
const ApplyCase kApplyCases[] = {
    {"WritesEverySettingInOrder",
     0,
     {{C::txtText, u"hello"}, {C::txtAuthorizedChars, u"helo"}},
     std::nullopt,
     kEveryProperty,
     {{u"Text", u"hello"}, {u"AuthorizedChars", u"helo"}, {u"InputType", I2(0)}}},
    {"NumbersAndListsGoByItemData",
     0,
     {{C::cboInputType, std::nullopt, 1},
      {C::txtIntegers, u"5"},
      {C::txtDecimals, u"3"},
      {C::cboSigned, std::nullopt, 0}},
     std::nullopt,
     kEveryProperty,
     {{u"InputType", I2(1)},
      {u"Integers", I2(5)},
      {u"Decimals", I2(3)},
      {u"Signed", -1},
      {u"MaxLength", 0}}},
    {"CurrencyTargetByPosition",
     3,
     {{C::cboMoneyRef, std::nullopt, 0}, {C::cboMoneyTgt, std::nullopt, 8}, {C::txtText, u"1"}},
     std::nullopt,
     kEveryProperty,
     {{u"MoneyRef", 0}, {u"MoneyTarget", 8}}},
    {"SignedTypedAsAnEntry",
     1,
     {{C::cboSigned, u"Yes"}},
     std::nullopt,
     kEveryProperty,
     {{u"Signed", -1}}},
    {"MaxLengthReadWithVal",
     0,
     {{C::txtMaxLength, u" 12abc"}},
     std::nullopt,
     kEveryProperty,
     {{u"MaxLength", 12}}},
    {"OutputFormatTyped",
     2,
     {{C::cboOutputFormat, u"yyyy"}},
     std::nullopt,
     kEveryProperty,
     {{u"OutputFormat", u"yyyy"}}},
    // A refused write ends the apply; what was written before keeps its new value.
    {"DecimalsNoNumber",
     1,
     {{C::txtDecimals, u"x"}},
     ErrorCode::kTypeMismatch,
     {"changed AuthorizedChars"},
     {{u"Decimals", I2(2)}}},
    {"DecimalsEmpty",
     1,
     {{C::txtDecimals, u""}},
     ErrorCode::kTypeMismatch,
     {"changed AuthorizedChars"},
     {}},
    {"IntegersBeyond16Bits",
     1,
     {{C::txtDecimals, u"4"}, {C::txtIntegers, u"99999"}},
     ErrorCode::kOverflow,
     {"changed AuthorizedChars", "changed Decimals"},
     {{u"Decimals", I2(4)}, {u"Integers", I2(9)}}},
    {"SignedTypedText",
     1,
     {{C::cboSigned, u"yes"}, {C::txtIntegers, u"3"}},
     ErrorCode::kInvalidPropertyArrayIndex,
     {"changed AuthorizedChars", "changed Decimals", "changed Integers"},
     {{u"Integers", I2(3)}, {u"Signed", 0}}},
    {"MaxLengthNegative",
     0,
     {{C::txtMaxLength, u"-3"}, {C::cboInputType, std::nullopt, 3}},
     ErrorCode::kInvalidPropertyValue,
     {"changed AuthorizedChars", "changed Decimals", "changed Integers", "changed Signed",
      "changed InputType"},
     {{u"InputType", I2(3)}, {u"MaxLength", 0}}},
};

TEST_F(PageTest, AppliesByNameInOrder) {
    for (const ApplyCase& row : kApplyCases) {
        SCOPED_TRACE(row.name);
        // Some rows end in a failed apply, which leaves edits and the changed mark behind, so each
        // row gets a new page.
        m_page = TextPage();
        NewWith({{u"InputType", row.kind}});
        // Has to come before the edits, because a load overwrites the page's fields with the
        // control's values.
        Load();
        for (const Edit& edit : row.edits) {
            if (edit.text) {
                m_page.ReplaceText(edit.control, *edit.text);
            } else {
                m_page.ClickEntry(edit.control, edit.position);
            }
        }
        // Empties the record, so that the comparison below sees only what the apply does.
        Record();

        if (row.error) {
            ExpectRuntimeError([&] { Apply(); }, *row.error);
        } else {
            Apply();
        }

        // Text written at design time raises no event of its own: only the notifications.
        EXPECT_EQ(Record(), row.record);
        // On a failed row these values show both sides of the break: the properties already
        // written and those still at their old value.
        for (const Setting& setting : row.after) {
            EXPECT_EQ(Get(setting.name), setting.value) << Utf8(setting.name);
        }
        // A failed apply leaves the page changed, so the user can mend and apply again.
        EXPECT_EQ(m_page.IsChanged(), row.error.has_value());
    }
}

TEST_F(PageTest, AnUnchangedPageAppliesNothing) {
    NewWith({});
    LoadAndApply();
    // The first apply cleared the changed mark, so this one returns without a single write, not
    // even of equal values.
    Apply();
    EXPECT_EQ(Record(), Lines{});
}

TEST_F(PageTest, ACurrencyChoiceIsAppliedWithAnotherChange) {
    NewWith({{u"InputType", 3}});
    LoadAndApply();
    // The currency lists don't mark the page, so the apply that follows writes nothing and the
    // control keeps target 0. The page still holds the selection.
    m_page.ClickEntry(C::cboMoneyTgt, 8);  // "GBP"
    Apply();
    EXPECT_EQ(Get(u"MoneyTarget"), Variant(0));

    // This edit does mark the page, and since an apply writes all properties, the earlier choice
    // of entry 8 goes out with the new text.
    m_page.ReplaceText(C::txtText, u"10");
    Apply();
    EXPECT_EQ(Get(u"MoneyTarget"), Variant(8));
}

// A designer's writer: sees each write in order, and may refuse one.
class RecordingWriter final : public design::PropertyWriter {
public:
    void Write(Ostrel& control, MemberId property, const Variant& value,
               const Locale& locale) override {
        // Recorded before the refusal is checked, so the refused property is the last name in the
        // list.
        m_names.push_back(TextToUtf8(GetMember(property).name));
        if (property == m_refused) {
            // Raising here skips the dispatch call below, so the control never sees the refused
            // value.
            Raise(ErrorCode::kInvalidPropertyValue);
        }
        (void)library::Invoke(control, GetMember(property), Access::kLet, std::span(&value, 1),
                              locale);
    }
    std::vector<std::string> m_names;
    // The page doesn't write ConvValue, so by default nothing is refused.
    MemberId m_refused = MemberId::ConvValue;
};

TEST_F(PageTest, EveryWriteGoesToTheWriterInOrder) {
    NewWith({});
    Load();
    RecordingWriter writer;
    // OutputFormat is the seventh write. The list must end with it: Text, MoneyRef and MoneyTarget
    // may not be tried after the refusal.
    writer.m_refused = MemberId::OutputFormat;
    ExpectRuntimeError([&] { m_page.ApplyChanges(Selection(), Locale{}, writer); },
                       ErrorCode::kInvalidPropertyValue);
    EXPECT_EQ(writer.m_names, (Lines{"AuthorizedChars", "Decimals", "Integers", "Signed",
                                     "InputType", "MaxLength", "OutputFormat"}));
    // The six writes before it went through, but the page stays changed as a whole, so the next
    // apply starts again from the first property.
    EXPECT_TRUE(m_page.IsChanged());
}

// After the apply the control formats its new text as "2.00", while the page goes on showing the
// "1.00" it read when it was loaded.
TEST_F(PageTest, ApplyDoesNotRefreshThePreview) {
    NewWith({{u"InputType", 1}, {u"Text", u"1"}});
    Load();
    m_page.ReplaceText(C::txtText, u"2");
    Apply();
    EXPECT_EQ(PageText(C::txtFormatedText), "1.00");
    EXPECT_EQ(Get(u"FormatedText"), Variant(u"2.00"));
}

}  // namespace
}  // namespace vornel
