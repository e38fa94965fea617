// The published description: its types in order, the member and event rows hosts bind to, and
// the IDL text a reviewer reads (tests/library/vornel.idl).
#include "library/type_description.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "control/event_table.h"
#include "control/property_table.h"
#include "headless/headless_form.h"
#include "library/class_factory.h"
#include "library/entry_points.h"
#include "library/identifiers.h"
#include "library/idl_writer.h"
#include "library/interfaces.h"

namespace vornel::library {
namespace {

std::string Utf8(TextView text) {
    return TextToUtf8(text);
}

TEST(TypeDescriptionTest, HoldsTheTypesInTheLibrarysOrder) {
    const LibraryDescription& library = GetLibrary();
    EXPECT_EQ(library.name, u"Vornel");
    EXPECT_EQ(library.helpString, u"Vornel");
    EXPECT_EQ(library.majorVersion, 2);
    EXPECT_EQ(library.minorVersion, 1);
    EXPECT_EQ(library.locale, 0x0409u);
    std::vector<std::string> names;
    // The types are variants; the generic lambda works for every alternative because each has a
    // name.
    for (const TypeDescription& type : GetTypes()) {
        names.push_back(std::visit([](const auto& t) { return Utf8(t.name); }, type));
    }
    // Compared as a list, so a type that moves fails just like one that is missing.
    EXPECT_EQ(names, (std::vector<std::string>{"_Text", "Text", "_Ostrel", "Ostrel", "Ostrel___v0",
                                               "__Ostrel", "Money", "InputType", "SignedConstants",
                                               "Scrolls"}));
}

TEST(TypeDescriptionTest, ClassesListTheirIdentifiersEarlierVersionFirst) {
    // FindClass gives null for an unknown identifier, hence the ASSERT before any field is read.
    const ClassDescription* ostrel = FindClass(kOstrelClassId);
    ASSERT_NE(ostrel, nullptr);
    // Copied into a vector so that the identifiers are compared one by one and in order, the
    // earlier version first.
    EXPECT_EQ(std::vector<Guid>(ostrel->dispatchIds.begin(), ostrel->dispatchIds.end()),
              (std::vector<Guid>{kOstrelEarlierInterfaceId, kOstrelInterfaceId}));
    EXPECT_EQ(std::vector<Guid>(ostrel->eventIds.begin(), ostrel->eventIds.end()),
              (std::vector<Guid>{kOstrelEarlierEventsId, kOstrelEventsId}));
    EXPECT_EQ(ostrel->miscStatus, 0x20191u);
    EXPECT_EQ(ostrel->toolboxBitmap, 30000);
    const ClassDescription* text = FindClass(kTextClassId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->miscStatus, 0u);
    EXPECT_EQ(text->toolboxBitmap, std::nullopt);
    EXPECT_TRUE(text->eventIds.empty());
    // Only class identifiers are looked up: the identifier of an interface finds nothing, even
    // though Ostrel lists it.
    EXPECT_EQ(FindClass(kOstrelInterfaceId), nullptr);
}

// The published members: name, DISPID and the uses each allows.
struct MemberCase {
    const char* name;
    // Unsigned so that the table can show the high DISPIDs in hexadecimal. The tests cast it to
    // the signed type of the rows: 0xFFFFFE00 becomes -512 and 0xFFFFFDD8 becomes -552, the
    // standard numbers for Font and the about box.
    std::uint32_t dispId;
    // A set of Access bits, one for each use that must be allowed; any other use must be refused.
    std::uint8_t access;
};
constexpr std::uint8_t kGetLet = Access::kGet | Access::kLet;
constexpr std::uint8_t kGetSet = Access::kGet | Access::kSet;
constexpr std::uint8_t kGet = static_cast<std::uint8_t>(Access::kGet);
constexpr std::uint8_t kCall = static_cast<std::uint8_t>(Access::kCall);
// Kept in the order of Members(), since the rows are compared by index. The names are matched
// letter for letter, spellings such as FormatedText and Multiligne included, because hosts bind by
// them.
constexpr MemberCase kMembers[] = {
    {"BackColor", 0x6803FE16, kGetLet},    {"ForeColor", 0x6803FE15, kGetLet},
    {"Enabled", 0x6803FE14, kGetLet},      {"Font", 0xFFFFFE00, kGetSet},
    {"Refresh", 0x6003FE18, kCall},        {"WhatsThisHelpID", 0x6803FE13, kGetLet},
    {"ToolTipText", 0x6803FE12, kGetLet},  {"FormatedText", 0x6803FE11, kGet},
    {"SelText", 0x6803FE10, kGetLet},      {"SelStart", 0x6803FE0F, kGetLet},
    {"SelLength", 0x6803FE0E, kGetLet},    {"RightToLeft", 0x6803FE0D, kGetLet},
    {"PasswordChar", 0x6803FE0C, kGetLet}, {"MousePointer", 0x6803FE0B, kGetLet},
    {"MouseIcon", 0x6803FE0A, kGetSet},    {"MaxLength", 0x6803FE09, kGetLet},
    {"Locked", 0x6803FE08, kGetLet},       {"InputType", 0x6803FE07, kGetLet},
    {"Signed", 0x6803FE06, kGetLet},       {"Integers", 0x6803FE05, kGetLet},
    {"Decimals", 0x6803FE04, kGetLet},     {"AuthorizedChars", 0x6803FE03, kGetLet},
    {"ControlChar", 0x6003FE30, kCall},    {"ShowAboutBox", 0xFFFFFDD8, kCall},
    {"OutputFormat", 0x6803FE02, kGetLet}, {"Text", 0x00000000, kGetLet},
    {"Multiligne", 0x6803FE01, kGetLet},   {"MoneyRef", 0x6803FE33, kGetLet},
    {"MoneyTarget", 0x6803FE32, kGetLet},  {"ConvValue", 0x6803FE31, kGet},
};

TEST(TypeDescriptionTest, MembersAreTheTableRowsInOrder) {
    const std::span<const MemberRow> rows = Members();
    // The loop indexes kMembers by the size of the other table, so it may run only when the two
    // sizes agree.
    ASSERT_EQ(rows.size(), std::size(kMembers));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kMembers[i].name);
        EXPECT_EQ(Utf8(rows[i].name), kMembers[i].name);
        EXPECT_EQ(rows[i].dispId, static_cast<std::int32_t>(kMembers[i].dispId));
        EXPECT_EQ(rows[i].access, kMembers[i].access);
    }
}

// A control created through the class factory binds each member by name (in any case) and by
// DISPID, and refuses every use its row does not allow with 438.
TEST(TypeDescriptionTest, DispatchServesEveryMemberByNameAndDispId) {
    HeadlessForm form;
    void* factory = nullptr;
    // Calls the entry point linked into the test itself, with no library loaded at run time.
    ASSERT_EQ(DllGetClassObject(&kOstrelClassId, &kClassFactoryId, &factory), kOk);
    ControlObject* control = nullptr;
    form.New(u"Ostrel1", [&](Container& site) {
        return CreateControl(*static_cast<ClassFactory*>(factory), site, &control);
    });
    // The control has been created, so the factory's reference is no longer needed and is given
    // back.
    static_cast<ClassFactory*>(factory)->Release();
    for (const MemberCase& member : kMembers) {
        SCOPED_TRACE(member.name);
        // Lower case shows that the lookup ignores case: "backcolor" must find BackColor.
        std::string lower = member.name;
        for (char& c : lower) {
            // The cast to unsigned char is needed because tolower is undefined for negative values
            // other than EOF.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Starts at a DISPID no member has; 0 would pass for Text even if nothing were written.
        std::int32_t dispId = 1;
        ASSERT_EQ(control->GetIdOfName(Utf8ToText(lower), &dispId), kOk);
        EXPECT_EQ(dispId, static_cast<std::int32_t>(member.dispId));
        for (const Access access : {Access::kGet, Access::kLet, Access::kSet, Access::kCall}) {
            // Allowed uses are skipped and not called here. Refresh allows only kCall, for
            // instance, so its get, let and set are each tried and must be refused.
            if ((member.access & static_cast<std::uint8_t>(access)) != 0) {
                continue;
            }
            ErrorInfo error;
            // A let, set or call is tried with one argument and a get with none, so each use has a
            // plausible shape and the refusal comes from the access bits.
            const std::vector<Variant> one{Variant(std::int16_t{1})};
            // The refusal comes in two parts: the result says that an exception was raised, and
            // the ErrorInfo carries its number.
            EXPECT_EQ(control->Invoke(dispId, access,
                                      access == Access::kGet ? std::vector<Variant>{} : one,
                                      nullptr, &error),
                      kException);
            EXPECT_EQ(error.code, 438);
        }
    }
}

// The events: DISPID, name and the by-reference parameters a sink receives.
struct EventCase {
    std::int32_t dispId;
    const char* name;
    // How many parameters the event has; the test requires each of them to be by reference.
    std::size_t parameters;
    // False for the OLE drag events, which are described all the same, so that the numbering and
    // the published interface stay complete.
    bool raised;
};
// In the order of Events(), with DISPIDs running from 1 to 16. A sink binds to these numbers, so a
// new event must not shift the existing ones.
constexpr EventCase kEvents[] = {
    {1, "Click", 0, true},
    {2, "DblClick", 0, true},
    {3, "KeyDown", 2, true},
    {4, "KeyPress", 1, true},
    {5, "KeyUp", 2, true},
    {6, "MouseDown", 4, true},
    {7, "MouseMove", 4, true},
    {8, "MouseUp", 4, true},
    {9, "Change", 0, true},
    {10, "OLEStartDrag", 2, false},
    {11, "OLESetData", 2, false},
    {12, "OLEGiveFeedback", 2, false},
    {13, "OLEDragOver", 7, false},
    {14, "OLEDragDrop", 6, false},
    {15, "OLECompleteDrag", 1, false},
    {16, "ValidateError", 1, true},
};

TEST(TypeDescriptionTest, EventsAreTheTableRowsInOrderAllByReference) {
    const std::span<const EventRow> rows = Events();
    // As with the members, equal sizes are what makes the indexing below valid.
    ASSERT_EQ(rows.size(), std::size(kEvents));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kEvents[i].name);
        EXPECT_EQ(rows[i].dispId, kEvents[i].dispId);
        EXPECT_EQ(Utf8(rows[i].name), kEvents[i].name);
        // This count also covers events such as Click with 0 parameters, for which the loop below
        // checks nothing.
        EXPECT_EQ(rows[i].parameters.size(), kEvents[i].parameters);
        EXPECT_EQ(rows[i].raised, kEvents[i].raised);
        for (const Parameter& parameter : rows[i].parameters) {
            EXPECT_TRUE(parameter.byReference) << Utf8(parameter.name);
        }
    }
}

// The generated text is the reviewed one; after a deliberate change to the description,
// regenerate it with: vornel-host -e typelib > tests/library/vornel.idl
TEST(IdlWriterTest, WritesTheReviewedDescription) {
    // Opened in binary so that line endings count in the comparison as well.
    std::ifstream in(VORNEL_SOURCE_DIR "/tests/library/vornel.idl", std::ios::binary);
    // Without this, a missing file would read as empty text and show up as one huge difference
    // instead of naming the file.
    ASSERT_TRUE(in) << "tests/library/vornel.idl";
    std::ostringstream golden;
    golden << in.rdbuf();
    // The whole text is compared, so a change in the order, spacing or wording of the generated
    // IDL fails too.
    EXPECT_EQ(WriteIdl(), golden.str());
}

}  // namespace
}  // namespace vornel::library
