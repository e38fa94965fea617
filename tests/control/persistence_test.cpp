// Saving the settings into the property bag and restoring them.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_fixture.h"
#include "forms/form_json.h"
#include "forms/ostrel_form.h"
#include "headless/headless_objects.h"

namespace vornel {
namespace {

using forms::BagEntries;
using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;

Variant FontValue(Text name, double size, bool bold = false, bool italic = false) {
    return Variant(ObjectRef(std::make_shared<HeadlessFont>(std::move(name), size, bold, italic)));
}

class PersistenceTest : public ControlTest {
protected:
    // A new instance whose container gives it no name, so that its text starts empty like the
    // other settings start at their defaults.
    HeadlessInstance& NewUnnamed() { return New(u""); }

    HeadlessPropertyBag Save() {
        HeadlessPropertyBag bag;
        Control().WriteProperties(bag);
        return bag;
    }

    // A new instance restored from `bag`; the record keeps what the restore raised.
    HeadlessInstance& Restore(const PropertyBag& bag) {
        m_instance = &m_form.Create(u"Restored");
        Record();
        m_instance->GetControl().ReadProperties(bag);
        return *m_instance;
    }
};

// Each persisted property set to a value other than its default, and what the bag then holds:
// the key alone, in the type it is written with.
struct KeyCase {
    const char* name;
    MemberId member;
    Variant value;   // assigned through the automation interface
    Variant stored;  // under the member's key
};

const KeyCase kKeyCases[] = {
    {"BackColor", MemberId::BackColor, Variant(std::int32_t{255}), Variant(std::int32_t{255})},
    {"ForeColor", MemberId::ForeColor, Variant(std::int32_t{0}), Variant(std::int32_t{0})},
    {"Enabled", MemberId::Enabled, Variant(false), Variant(false)},
    {"Font", MemberId::Font, FontValue(u"Serif", 12, false, true),
     FontValue(u"Serif", 12, false, true)},
    {"WhatsThisHelpID", MemberId::WhatsThisHelpID, Variant(std::int32_t{70000}),
     Variant(std::int32_t{70000})},
    {"ToolTipText", MemberId::ToolTipText, Variant(u"hint"), Variant(u"hint")},
    {"Text", MemberId::Text, Variant(u"abc"), Variant(u"abc")},
    {"RightToLeft", MemberId::RightToLeft, Variant(true), Variant(true)},
    {"PasswordChar", MemberId::PasswordChar, Variant(u"*"), Variant(u"*")},
    {"MaxLength", MemberId::MaxLength, Variant(std::int32_t{10}), Variant(std::int32_t{10})},
    {"Locked", MemberId::Locked, Variant(true), Variant(true)},
    {"InputType", MemberId::InputType, Variant(std::int16_t{2}), Variant(std::int32_t{2})},
    // Signed reads as the enumeration's Long and is kept as a Boolean.
    {"Signed", MemberId::Signed, Variant(std::int32_t{-1}), Variant(true)},
    {"Integers", MemberId::Integers, Variant(std::int16_t{5}), Variant(std::int16_t{5})},
    {"Decimals", MemberId::Decimals, Variant(std::int16_t{4}), Variant(std::int16_t{4})},
    {"AuthorizedChars", MemberId::AuthorizedChars, Variant(u"0123456789"), Variant(u"0123456789")},
    {"OutputFormat", MemberId::OutputFormat, Variant(u"dd/mm/yyyy"), Variant(u"dd/mm/yyyy")},
    // Multiligne is kept as EditorIndex, a 16-bit 1, against the Boolean default False.
    {"Multiligne", MemberId::Multiligne, Variant(true), Variant(std::int16_t{1})},
    {"MoneyRef", MemberId::MoneyRef, Variant(std::int32_t{3}), Variant(std::int16_t{3})},
    {"MoneyTgt", MemberId::MoneyTarget, Variant(std::int32_t{8}), Variant(std::int16_t{8})},
};

// How the saved bag travels to the new instance.
enum class Carrier : std::uint8_t { kBag, kFormFile };

class KeyRoundTripTest : public PersistenceTest,
                         public ::testing::WithParamInterface<std::tuple<KeyCase, Carrier>> {};

// The bag as a form file would give it back: written as JSON and read again.
HeadlessPropertyBag ThroughFormFile(const HeadlessPropertyBag& bag) {
    forms::Form form;
    form.controls.push_back({u"X", Text(forms::kOstrelClass), bag.GetEntries()});
    const forms::FormTextResult text = forms::WriteForm(form, forms::OstrelFormClasses());
    EXPECT_TRUE(text.json) << text.error;
    const forms::FormParseResult read =
        forms::ParseForm(text.json.value_or(""), forms::OstrelFormClasses(), HeadlessObjectMaker());
    EXPECT_TRUE(read.form) << read.error;
    return read.form ? HeadlessPropertyBag(read.form->controls.at(0).properties)
                     : HeadlessPropertyBag();
}

// The same values of the same types, fonts compared by their attributes.
void ExpectSameEntries(const BagEntries& actual, const BagEntries& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(TextToUtf8(expected[i].first));
        EXPECT_EQ(actual[i].first, expected[i].first);
        EXPECT_EQ(actual[i].second.GetType(), expected[i].second.GetType());
        EXPECT_TRUE(EqualsBagDefault(actual[i].second, expected[i].second));
    }
}

TEST_P(KeyRoundTripTest, StoresOnlyWhatDiffersAndRestoresIt) {
    const auto& [row, carrier] = GetParam();
    const Locale locale;
    NewUnnamed();
    GetMember(row.member).put(Control(), row.value, locale);
    // A text to keep, shown as the kind of entry shows it: an empty one would come back as one
    // space.
    const Text kept = row.member == MemberId::Text ? Text(u"abc") : Text(u"x");
    Control().SetText(Variant(kept));

    // The changed key, in the type it is written with, and the text; nothing else.
    BagEntries expected;
    for (const MemberRow* persisted : PersistedMembers()) {
        if (persisted->id == row.member) {
            expected.emplace_back(persisted->persisted.key, row.stored);
        } else if (persisted->id == MemberId::Text) {
            expected.emplace_back(persisted->persisted.key, Variant(kept));
        }
    }
    const HeadlessPropertyBag saved = Save();
    ExpectSameEntries(saved.GetEntries(), expected);

    Ostrel& original = Control();
    Restore(carrier == Carrier::kBag ? saved : ThroughFormFile(saved));
    ExpectSameEntries(Save().GetEntries(), expected);
    for (const MemberRow* persisted : PersistedMembers()) {
        SCOPED_TRACE(TextToUtf8(persisted->name));
        EXPECT_TRUE(EqualsBagDefault(persisted->get(Control()), persisted->get(original)));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRoundTripTest,
                         ::testing::Combine(::testing::ValuesIn(kKeyCases),
                                            ::testing::Values(Carrier::kBag, Carrier::kFormFile)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Carrier::kBag ? "InABag"
                                                                              : "InAFormFile");
                         });

TEST_F(PersistenceTest, ANewInstanceStoresNothingAndComesBackTheSameButForItsEmptyText) {
    NewUnnamed();
    EXPECT_EQ(Save().GetEntries().size(), 0U);
    Ostrel& original = Control();
    Restore(HeadlessPropertyBag());
    for (const MemberRow* persisted : PersistedMembers()) {
        SCOPED_TRACE(TextToUtf8(persisted->name));
        if (persisted->id == MemberId::Text) {
            continue;
        }
        EXPECT_TRUE(EqualsBagDefault(persisted->get(Control()), persisted->get(original)));
    }
    // An empty text is not stored and comes back as one space; the Text1 editors show it
    // trimmed, and one space is then stored and kept.
    EXPECT_EQ(State().RawText, u" ");
    EXPECT_EQ(Text10().GetText(), u"");
    EXPECT_EQ(Text11().GetText(), u"");
    const BagEntries expected{{u"Text", Variant(u" ")}};
    EXPECT_EQ(Save().GetEntries(), expected);
}

TEST_F(PersistenceTest, WritesTheKeysInTheirOrderFromText1ZeroAndChangesNothing) {
    New(u"Amount");
    Control().SetBackColor(1);
    Control().SetMoneyTarget(8);
    Control().SetInputType(3);
    // Text1(1) differs from Text1(0): the saved editor settings are those of Text1(0).
    Text11().SetBackColor(2);
    Record();
    const HeadlessPropertyBag bag = Save();
    const BagEntries expected{{u"BackColor", Variant(std::int32_t{1})},
                              {u"Text", Variant(u"Amount")},
                              {u"InputType", Variant(std::int32_t{3})},
                              {u"MoneyTgt", Variant(std::int16_t{8})}};
    EXPECT_EQ(bag.GetEntries(), expected);
    EXPECT_EQ(Record(), Lines{});
    EXPECT_EQ(Text11().GetBackColor(), 2);
}

// A save while the user types keeps what is typed so far, and the typing goes on.
TEST_F(PersistenceTest, ASaveWhileTypingKeepsTheTypedText) {
    NewUnnamed();
    Focus();
    Type(u"ab");
    EXPECT_EQ(Save().GetEntries(), (BagEntries{{u"Text", Variant(u"ab")}}));
    Type(u"c");
    EXPECT_EQ(Save().GetEntries(), (BagEntries{{u"Text", Variant(u"abc")}}));
    EXPECT_EQ(Control().GetText().ToText(Locale{}), u"abc");
}

TEST_F(PersistenceTest, RestoresIntoEveryEditorAndReportsOnlyTheFont) {
    HeadlessPropertyBag bag;
    bag.Put(u"BackColor", Variant(std::int32_t{255}));
    bag.Put(u"ToolTipText", Variant(u"tip"));
    bag.Put(u"MaxLength", Variant(std::int32_t{4}));
    bag.Put(u"PasswordChar", Variant(u"*"));
    bag.Put(u"Text", Variant(u"  ab  "));
    Restore(bag);
    EXPECT_EQ(Record(), Lines{"changed Font"});
    for (HeadlessTextEditor* editor : {&Text10(), &Text11(), &Text2()}) {
        EXPECT_EQ(editor->GetBackColor(), 255);
        EXPECT_EQ(editor->GetPasswordChar(), u"*");
        EXPECT_EQ(editor->GetToolTipText(), u"tip");
        EXPECT_EQ(editor->GetFont()->GetName(), u"Sans");
        EXPECT_EQ(editor->GetSelection(), (Selection{0, 0}));
    }
    // Text2 keeps no length limit.
    EXPECT_EQ(Text10().GetMaxLength(), 4);
    EXPECT_EQ(Text11().GetMaxLength(), 4);
    EXPECT_EQ(Text2().GetMaxLength(), 0);
    // The Text1 editors show the display text trimmed; Text2 keeps its own text in Alpha.
    EXPECT_EQ(State().RawText, u"  ab  ");
    EXPECT_EQ(Text10().GetText(), u"ab");
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_FALSE(State().Editing);
}

// A bag that counts the reads of each key, in the order of their first read.
class CountingBag final : public PropertyBag {
public:
    explicit CountingBag(const HeadlessPropertyBag& stored) : m_stored(stored) {}
    [[nodiscard]] Variant Read(TextView key, const Variant& defaultValue) const override {
        auto counted = std::find_if(m_reads.begin(), m_reads.end(),
                                    [&](const auto& read) { return read.first == key; });
        if (counted == m_reads.end()) {
            m_reads.emplace_back(Text(key), 1);
        } else {
            ++counted->second;
        }
        return m_stored.Read(key, defaultValue);
    }
    void Write(TextView, const Variant&, const Variant&) override { ADD_FAILURE() << "a write"; }
    [[nodiscard]] std::string Reads() const {
        std::string reads;
        for (const auto& [key, count] : m_reads) {
            reads += TextToUtf8(key) + (count > 1 ? " x" + std::to_string(count) : "") + " ";
        }
        return reads;
    }

private:
    const HeadlessPropertyBag& m_stored;
    mutable std::vector<std::pair<Text, int>> m_reads;
};

// Every key written is read, the editor settings once for each editor they go into: MaxLength
// not for Text2, and the tooltip not for Text2 where it shows the conversion.
TEST_F(PersistenceTest, ReadsEachKeyOnceForEachEditorItGoesInto) {
    const std::string editors =
        "BackColor x3 ForeColor x3 Enabled x3 Font WhatsThisHelpID x3 "
        "Text RightToLeft x3 PasswordChar x3 MaxLength x2 Locked x3 "
        "InputType Multiligne ";
    const std::string entry =
        "Signed Integers Decimals AuthorizedChars OutputFormat MoneyRef "
        "MoneyTgt ";
    for (const auto& [inputType, toolTips] :
         {std::pair{std::int16_t{0}, "ToolTipText x3 "}, {std::int16_t{3}, "ToolTipText x2 "}}) {
        SCOPED_TRACE(inputType);
        HeadlessPropertyBag stored;
        stored.Put(u"InputType", Variant(inputType));
        const CountingBag bag(stored);
        Restore(bag);
        EXPECT_EQ(bag.Reads(), editors + toolTips + entry);
    }
}

TEST_F(PersistenceTest, MultiligneComesBackFromAnyNonZeroValue) {
    for (const Variant& stored :
         {Variant(std::int16_t{1}), Variant(true), Variant(std::int32_t{-5}), Variant(u"2")}) {
        HeadlessPropertyBag bag;
        bag.Put(u"Multiligne", stored);
        Restore(bag);
        EXPECT_EQ(State().EditorIndex, 1);
        EXPECT_TRUE(Text11().IsVisible());
        EXPECT_FALSE(Text10().IsVisible());
    }
}

TEST_F(PersistenceTest, ACurrencyAmountIsConvertedOnRestore) {
    HeadlessPropertyBag bag;
    bag.Put(u"InputType", Variant(std::int16_t{3}));
    bag.Put(u"Text", Variant(u"100"));
    bag.Put(u"ToolTipText", Variant(u"not for Text2"));
    Restore(bag);
    EXPECT_TRUE(Text2().IsVisible());
    EXPECT_EQ(Text2().GetText(), u"100.00");
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(152400)));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
    EXPECT_EQ(Text10().GetToolTipText(), u"not for Text2");

    // At design time the same settings show the Text1 editor, and the amount is converted too.
    m_form.SetUserMode(false);
    Restore(bag);
    EXPECT_FALSE(Text2().IsVisible());
    EXPECT_TRUE(Text10().IsVisible());
    EXPECT_EQ(Text10().GetText(), u"100.00");
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(152400)));
}

TEST_F(PersistenceTest, KeepsMultiLineEntryWhenText2IsShown) {
    // Unlike an assignment, the restore gives EditorIndex back as stored in every mode.
    HeadlessPropertyBag bag;
    bag.Put(u"InputType", Variant(std::int32_t{1}));
    bag.Put(u"Multiligne", Variant(std::int16_t{1}));
    Restore(bag);
    EXPECT_TRUE(Text2().IsVisible());
    EXPECT_EQ(State().EditorIndex, 1);
    EXPECT_EQ(Save().GetEntries().back(),
              (std::pair<Text, Variant>{u"Multiligne", Variant(std::int16_t{1})}));
}

TEST_F(PersistenceTest, RestoresValuesOutsideTheirRangesAsTheyAre) {
    HeadlessPropertyBag bag;
    bag.Put(u"InputType", Variant(std::int32_t{7}));
    bag.Put(u"MoneyRef", Variant(std::int16_t{20}));
    Restore(bag);
    EXPECT_EQ(ToPublished(State().InputType), 7);
    EXPECT_EQ(State().MoneyRef, 20);
    EXPECT_TRUE(Text10().IsVisible());
    EXPECT_FALSE(Text2().IsVisible());
}

TEST_F(PersistenceTest, AValueThatDoesNotConvertEndsTheRestoreThere) {
    const struct {
        const char* name;
        const char16_t* key;
        Variant stored;
        ErrorCode code;
    } cases[] = {
        {"IntegersTooLarge", u"Integers", Variant(std::int32_t{40000}), ErrorCode::kOverflow},
        {"IntegersAsText", u"Integers", Variant(u"many"), ErrorCode::kTypeMismatch},
        {"MoneyTgtTooLarge", u"MoneyTgt", Variant(70000.0), ErrorCode::kOverflow},
        {"MultiligneTooLarge", u"Multiligne", Variant(std::int32_t{32768}), ErrorCode::kOverflow},
        {"FontAsText", u"Font", Variant(u"Sans"), ErrorCode::kTypeMismatch},
        {"PictureAsFont", u"Font", Variant(ObjectRef(std::make_shared<HeadlessPicture>(u"arrow"))),
         ErrorCode::kTypeMismatch},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        HeadlessPropertyBag bag;
        bag.Put(u"Text", Variant(u"12"));
        bag.Put(row.key, row.stored);
        ExpectRuntimeError([&] { Restore(bag); }, row.code);
        // The steps after it did not run: the currency table was never loaded.
        EXPECT_EQ(State().Rates(7), 0.0);
        EXPECT_EQ(State().CurrencyCodes(7), u"");
    }
}

TEST_F(PersistenceTest, AFailedConversionEndsTheRestoreAfterTheTable) {
    HeadlessPropertyBag bag;
    bag.Put(u"InputType", Variant(std::int16_t{3}));
    bag.Put(u"Text", Variant(u"100"));
    bag.Put(u"MoneyRef", Variant(std::int16_t{16}));
    ExpectRuntimeError([&] { Restore(bag); }, ErrorCode::kSubscriptOutOfRange);
    EXPECT_EQ(State().Rates(7), 6.55957);
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency{}));
}

TEST_F(PersistenceTest, TheMousePointerAndTheSelectionAreNotKept) {
    New(u"");
    Control().SetMousePointer(11);
    Control().SetText(Variant(u"abcdef"));
    Control().SetSelStart(2);
    Control().SetSelLength(3);
    const HeadlessPropertyBag bag = Save();
    const BagEntries expected{{u"Text", Variant(u"abcdef")}};
    EXPECT_EQ(bag.GetEntries(), expected);
    Restore(bag);
    EXPECT_EQ(Control().GetMousePointer(), 0);
    EXPECT_EQ(Control().GetSelStart(), 0);
    EXPECT_EQ(Control().GetSelLength(), 0);
}

}  // namespace
}  // namespace vornel
