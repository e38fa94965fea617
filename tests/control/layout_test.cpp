// Mode and layout: which editor is shown at design and run time, and the editors' layout.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

// Which editors are visible, in the order Text1(0), Text1(1), Text2.
struct Visibility {
    bool text10, text11, text2;
    friend bool operator==(const Visibility&, const Visibility&) = default;
    // GoogleTest prints a failed comparison through this operator, as three digits: kText10 comes
    // out as 100.
    friend std::ostream& operator<<(std::ostream& out, const Visibility& v) {
        return out << v.text10 << v.text11 << v.text2;
    }
};

class LayoutTest : public ControlTest {
protected:
    Visibility Visible() {
        return {Text10().IsVisible(), Text11().IsVisible(), Text2().IsVisible()};
    }
};

constexpr Visibility kText10{true, false, false};
constexpr Visibility kText11{false, true, false};
constexpr Visibility kText2{false, false, true};

// Neither property has been assigned yet, so both Text1 editors keep the visibility they were
// created with. The cases below end with exactly one editor shown.
TEST_F(LayoutTest, NewInstanceShowsBothText1) {
    New();
    EXPECT_EQ(Visible(), (Visibility{true, true, false}));
}

// inputType is a plain 16-bit number so that rows can pass values such as 7 and -1.
// readsMultiligne is what the getter gives after both assignments, which can differ from the
// multiligne asked for.
struct ModeCase {
    const char* name;
    bool runTime;
    std::int16_t inputType;
    bool multiligne;
    Visibility shown;
    bool readsMultiligne;
};

class ModeSwitchTest : public LayoutTest, public ::testing::WithParamInterface<ModeCase> {};

// Multiligne is asked for first, then InputType is set.
TEST_P(ModeSwitchTest, ShowsEditorOfModeAndTime) {
    const ModeCase& c = GetParam();
    m_form.SetUserMode(c.runTime);
    New();
    // This order matters: the request is made while the type is still Alpha, where it is accepted,
    // and the next assignment may then drop it. RunDateDropsMulti asks for true, sets type 2 and
    // reads back false.
    Control().SetMultiligne(c.multiligne);
    Control().SetInputType(c.inputType);
    EXPECT_EQ(Visible(), c.shown);
    EXPECT_EQ(Control().GetMultiligne(), c.readsMultiligne);
    EXPECT_EQ(Control().GetInputType(), c.inputType);
}

// Text2 appears only at run time for types 1 and 3. Multiligne survives only with type 0, in
// either mode.
constexpr ModeCase kModeCases[] = {
    {"RunAlpha", true, 0, false, kText10, false},
    {"RunAlphaMulti", true, 0, true, kText11, true},
    {"RunNumeric", true, 1, false, kText2, false},
    {"RunDateDropsMulti", true, 2, true, kText10, false},
    {"RunCurrency", true, 3, true, kText2, false},
    {"RunSeven", true, 7, false, kText10, false},
    {"RunMinusOne", true, -1, true, kText10, false},
    {"DesignAlphaMulti", false, 0, true, kText11, true},
    {"DesignNumeric", false, 1, false, kText10, false},
    {"DesignCurrency", false, 3, false, kText10, false},
    {"DesignDate", false, 2, false, kText10, false},
};
// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// hence RunMinusOne.
INSTANTIATE_TEST_SUITE_P(Modes, ModeSwitchTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, MultiligneOutsideAlphaHasNoEffect) {
    NewOfKind(InputKind::ebNumeric);
    Control().SetMultiligne(true);
    EXPECT_FALSE(Control().GetMultiligne());
    EXPECT_EQ(Visible(), kText2);

    // At design time the same refused request ends with Text1(0) shown in place of Text2, and
    // still not Text1(1).
    m_form.SetUserMode(false);
    Control().SetMultiligne(true);
    EXPECT_EQ(Visible(), kText10);
}

TEST_F(LayoutTest, BackToAlphaDoesNotRestoreMultiLine) {
    New();
    Control().SetMultiligne(true);
    // Leaving Alpha clears the setting itself, so the return to type 0 finds nothing to restore.
    Control().SetInputType(2);
    Control().SetInputType(0);
    EXPECT_FALSE(Control().GetMultiligne());
    EXPECT_EQ(Visible(), kText10);
}

// The editor that becomes visible shows what it already holds; nothing is reformatted.
TEST_F(LayoutTest, SwitchingShowsEditorsOwnText) {
    New();
    Control().SetText(Variant(Text(u"both")));
    Focus();
    // The caret goes behind the four letters of "both", so the typed mark makes "both!".
    Select(4, 0);
    Type(u"!");
    Blur();
    Control().SetMultiligne(true);
    // SetText filled both Text1 editors, but the typing reached only Text1(0).
    EXPECT_EQ(Text11().GetText(), u"both");
    EXPECT_EQ(State().RawText, u"both!");

    Control().SetInputType(1);
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_EQ(State().DisplayText, u"both!");
}

// Assigning the value already held still notifies, and setting InputType raises no extra
// Multiligne line.
TEST_F(LayoutTest, EachAssignmentNotifiesOnce) {
    New();
    Control().SetInputType(0);
    Control().SetInputType(0);
    Control().SetMultiligne(false);
    EXPECT_EQ(Record(), (Lines{"changed InputType", "changed InputType", "changed Multiligne"}));
}

TEST_F(LayoutTest, ResizeLaysEveryEditorOverTheControl) {
    New();
    for (const EditorId id : {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
        EXPECT_EQ(Editor(id).GetGeometry(), (Rect{0, 0, 5160, 1200}));
    }
    // A height of zero is passed on as it is, and the hidden Text2 is resized with the others.
    m_instance->SetInnerSize(Size{300, 0});
    for (const EditorId id : {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
        EXPECT_EQ(Editor(id).GetGeometry(), (Rect{0, 0, 300, 0}));
    }
}

// The counts are totals, so a 1 also requires that New itself repaints nothing.
TEST_F(LayoutTest, RefreshRepaintsEachEditorOnce) {
    New();
    Control().Refresh();
    EXPECT_EQ(Text10().GetRepaintCount(), 1);
    EXPECT_EQ(Text11().GetRepaintCount(), 1);
    EXPECT_EQ(Text2().GetRepaintCount(), 1);
}

}  // namespace
}  // namespace vornel
