// The published surface as data: the rows agree with what a new instance does, and they are
// found by name and by DISPID as a dispatch interface finds them.
#include "control/property_table.h"

#include "control/event_table.h"
#include "control_fixture.h"
#include "library/dispatch.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;

// Every readable property of a new instance reads its row's default, with the published type.
TEST_F(ControlTest, NewInstanceReadsEachRowsDefault) {
    New(u"Amount");
    const Locale locale = m_form.GetLocale();
    for (const MemberRow& row : Members()) {
        if (!row.Allows(Access::kGet)) {
            continue;
        }
        SCOPED_TRACE(Utf8(row.name));
        const Variant read = library::Invoke(Control(), row, Access::kGet, {}, locale);
        switch (row.newInstance.kind) {
            case DefaultValue::Kind::kValue:
                EXPECT_EQ(read, row.newInstance.ToVariant());
                break;
            case DefaultValue::Kind::kAmbientFont:
                EXPECT_EQ(read, Variant(ObjectRef(m_form.GetAmbientFont())));
                break;
            case DefaultValue::Kind::kInstanceName:
                EXPECT_EQ(read, Variant(u"Amount"));
                break;
            case DefaultValue::Kind::kNone:
                ADD_FAILURE() << "a readable property without a default";
                break;
        }
    }
}

// The assignment of every property notifies the container with the row's name, once.
TEST_F(ControlTest, EachAssignmentNotifiesTheRowsName) {
    New();
    const Locale locale = m_form.GetLocale();
    for (const MemberRow& row : Members()) {
        if (row.put == nullptr) {
            continue;
        }
        SCOPED_TRACE(Utf8(row.name));
        const Access put = row.Allows(Access::kSet) ? Access::kSet : Access::kLet;
        const Variant value = library::Invoke(Control(), row, Access::kGet, {}, locale);
        Record();
        library::Invoke(Control(), row, put, std::span(&value, 1), locale);
        const Lines lines = Record();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "changed " + Utf8(row.name));
    }
}

TEST(PropertyTable, FindsMembersAsADispatchInterfaceDoes) {
    for (const MemberRow& row : Members()) {
        SCOPED_TRACE(TextToUtf8(row.name));
        EXPECT_EQ(&GetMember(row.id), &row);
        EXPECT_EQ(FindMember(row.name), &row);
        EXPECT_EQ(FindMember(row.dispId), &row);
    }
    // ASCII letters without regard to case, every other character exactly.
    EXPECT_EQ(FindMember(u"iNPUTtYPE"), &GetMember(MemberId::InputType));
    EXPECT_EQ(FindMember(u"Multilign\u00e9"), nullptr);
    EXPECT_EQ(FindMember(u"Input Type"), nullptr);
    EXPECT_EQ(FindMember(u""), nullptr);
    EXPECT_EQ(FindMember(std::int32_t{0}), &GetMember(MemberId::Text));
    EXPECT_EQ(FindMember(std::int32_t{-552}), &GetMember(MemberId::ShowAboutBox));
    EXPECT_EQ(FindMember(std::int32_t{1}), nullptr);
}

TEST(PropertyTable, PersistedKeysInBagOrder) {
    std::vector<std::string> keys;
    for (const MemberRow* row : PersistedMembers()) {
        keys.push_back(TextToUtf8(row->persisted.key));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "BackColor",       "ForeColor",   "Enabled",  "Font",
                        "WhatsThisHelpID", "ToolTipText", "Text",     "RightToLeft",
                        "PasswordChar",    "MaxLength",   "Locked",   "InputType",
                        "Signed",          "Integers",    "Decimals", "AuthorizedChars",
                        "OutputFormat",    "Multiligne",  "MoneyRef", "MoneyTgt"}));
    // An empty Text is not stored; an absent one reads back as one space.
    const PersistedKey& text = GetMember(MemberId::Text).persisted;
    EXPECT_EQ(text.onWrite.ToVariant(), Variant(u""));
    EXPECT_EQ(text.onRead.ToVariant(), Variant(u" "));
}

TEST(EventTable, FindsEventsByNameAndNumber) {
    for (const EventRow& row : Events()) {
        SCOPED_TRACE(TextToUtf8(row.name));
        EXPECT_EQ(&GetEvent(row.id), &row);
        EXPECT_EQ(FindEvent(row.name), &row);
        EXPECT_EQ(FindEvent(row.dispId), &row);
        for (const Parameter& parameter : row.parameters) {
            EXPECT_TRUE(parameter.byReference);
        }
    }
    EXPECT_EQ(FindEvent(u"keypress"), &GetEvent(EventId::KeyPress));
    EXPECT_EQ(FindEvent(u"Nope"), nullptr);
    EXPECT_EQ(FindEvent(std::int32_t{0}), nullptr);
    EXPECT_EQ(FindEvent(std::int32_t{17}), nullptr);
}

// Events are raised under their row's number and name, with the row's number of arguments.
TEST_F(ControlTest, RaisedEventsMatchTheirRows) {
    New();
    std::vector<const EventRow*> raised;
    m_recorder.SetHook([&](HeadlessInstance&, const std::string& name, std::span<Variant> args) {
        const EventRow* row = FindEvent(Utf8ToText(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(row->raised) << name;
        EXPECT_EQ(args.size(), row->parameters.size()) << name;
        raised.push_back(row);
    });
    const std::size_t before = m_recorder.GetDispIds().size();
    Control().SetInputType(1);
    Focus();
    Type(u"1x");  // KeyDown, KeyPress, Change, KeyUp, ValidateError
    m_form.Click(*m_instance);
    m_form.MouseDown(*m_instance, 1, 0, 1.5F, 2.5F);

    const std::vector<std::int32_t>& dispIds = m_recorder.GetDispIds();
    ASSERT_EQ(dispIds.size() - before, raised.size());
    for (std::size_t i = 0; i < raised.size(); ++i) {
        EXPECT_EQ(dispIds[before + i], raised[i]->dispId) << TextToUtf8(raised[i]->name);
    }
    EXPECT_GE(raised.size(), 6U);
}

}  // namespace
}  // namespace vornel
