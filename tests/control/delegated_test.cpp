// Delegated properties (kept by the editors) and forwarded editor events.
#include <memory>

#include "control_fixture.h"
#include "headless/headless_objects.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;

// The multi-line editor is made the active Text1 first, so a read that took the active editor can
// be told apart from one that takes Text1(0). The writes must reach all three editors, hidden ones
// included.
TEST_F(ControlTest, AppearanceIsReadFromText10AndWrittenToAllThree) {
    New();
    Control().SetMultiligne(true);
    // Record hands over the log and empties it, so the list below starts with the first assignment
    // and not with the Multiligne change.
    Record();

    Control().SetBackColor(0x123456);
    Control().SetForeColor(0x654321);
    Control().SetEnabled(false);
    Control().SetWhatsThisHelpID(77);
    Control().SetRightToLeft(true);
    Control().SetMousePointer(11);
    Control().SetLocked(true);
    // Font and icon are shared pointers, and the comparisons below are pointer comparisons: an
    // editor that kept an equal copy would fail them.
    const auto font = std::make_shared<HeadlessFont>(u"Serif", 12.0, true);
    Control().SetFont(font);
    const auto icon = std::make_shared<HeadlessPicture>(u"arrow");
    Control().SetMouseIcon(icon);

    // One notification per assignment, although each assignment writes three editors.
    EXPECT_EQ(Record(),
              (Lines{"changed BackColor", "changed ForeColor", "changed Enabled",
                     "changed WhatsThisHelpID", "changed RightToLeft", "changed MousePointer",
                     "changed Locked", "changed Font", "changed MouseIcon"}));
    for (const EditorId id : {EditorId::kText1Single, EditorId::kText1Multi, EditorId::kText2}) {
        SCOPED_TRACE(static_cast<int>(id));
        const HeadlessTextEditor& editor = Editor(id);
        EXPECT_EQ(editor.GetBackColor(), 0x123456);
        EXPECT_EQ(editor.GetForeColor(), 0x654321);
        EXPECT_FALSE(editor.IsEnabled());
        EXPECT_EQ(editor.GetWhatsThisHelpID(), 77);
        EXPECT_TRUE(editor.IsRightToLeft());
        EXPECT_EQ(editor.GetMousePointer(), 11);
        EXPECT_TRUE(editor.IsLocked());
        EXPECT_EQ(editor.GetFont(), font);  // the same object
        EXPECT_EQ(editor.GetMouseIcon(), icon);
    }

    // Reads report Text1(0) for the first group, the active Text1 for the second.
    Text10().SetBackColor(1);
    // Text1(1) is active and holds 2, so the answer 1 can only come from Text1(0).
    Text11().SetBackColor(2);
    // Text1(1) still has the true written to all editors above; a read from Text1(0) would now
    // give false.
    Text10().SetRightToLeft(false);
    EXPECT_EQ(Control().GetBackColor(), 1);
    EXPECT_TRUE(Control().GetRightToLeft());  // Text1(1), the active one
}

// In Currency mode the tooltip of Text2 carries the conversion result, which an assigned tooltip
// must not overwrite. The property then reads back from a Text1 editor, so the host still gets its
// own text.
TEST_F(ControlTest, ToolTipTextSkipsText2InCurrencyMode) {
    NewOfKind(InputKind::ebCurrency);
    // Assigning Text converts at once, without any focus change, and that puts "15.24 EUR/-0.03"
    // on Text2.
    Control().SetText(Variant(Text(u"100")));

    Control().SetToolTipText(u"hint");

    EXPECT_EQ(Text10().GetToolTipText(), u"hint");
    EXPECT_EQ(Text11().GetToolTipText(), u"hint");
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
    EXPECT_EQ(Control().GetToolTipText(), u"hint");

    // Once the kind is no longer Currency, the same assignment reaches Text2 as well and replaces
    // the conversion result left there.
    Control().SetInputType(static_cast<std::int16_t>(InputKind::ebNumeric));
    Control().SetToolTipText(u"other");
    EXPECT_EQ(Text2().GetToolTipText(), u"other");
}

// The limit goes to both Text1 editors, whichever is active. Text2 stays at 0, which stands for no
// limit, so the property has to be read from Text1.
TEST_F(ControlTest, MaxLengthNeverLimitsText2) {
    New();
    Control().SetMaxLength(3);
    EXPECT_EQ(Text10().GetMaxLength(), 3);
    EXPECT_EQ(Text11().GetMaxLength(), 3);
    EXPECT_EQ(Text2().GetMaxLength(), 0);
    EXPECT_EQ(Control().GetMaxLength(), 3);
}

// Each editor gets its own text and selection, so the value read tells which editor answered:
// Text2 for a number kind, otherwise the active Text1.
TEST_F(ControlTest, SelectionIsReadFromText2InNumberKinds) {
    NewOfKind(InputKind::ebNumeric);
    Text2().SetText(u"12345");
    Text2().UserSelect(1, 3);
    Text10().SetText(u"abcdef");
    Text10().UserSelect(0, 1);

    EXPECT_EQ(Control().GetSelStart(), 1);
    EXPECT_EQ(Control().GetSelLength(), 3);
    // Positions count from 0: start 1 and length 3 in "12345" give "234".
    EXPECT_EQ(Control().GetSelText(), u"234");

    Control().SetInputType(static_cast<std::int16_t>(InputKind::ebAlpa));
    EXPECT_EQ(Control().GetSelText(), u"a");
    // Switching to multi-line moves the read from Text1(0) to Text1(1), where start 2 and length 1
    // in "xyz" give "z".
    Control().SetMultiligne(true);
    Text11().SetText(u"xyz");
    Text11().UserSelect(2, 1);
    EXPECT_EQ(Control().GetSelText(), u"z");
}

// Both the active Text1 and Text2 are written, Text1 first, when nobody edits.
TEST_F(ControlTest, SelTextWritesActiveText1ThenText2) {
    New();
    Control().SetText(Variant(Text(u"abc")));
    Text2().SetText(u"12");
    // Text1 has one character selected and Text2 only a caret, so one assignment shows both
    // effects: "b" is replaced, giving "aZc", and "Z" is appended, giving "12Z".
    Text10().UserSelect(1, 1);
    Text2().UserSelect(2, 0);
    Record();

    Control().SetSelText(u"Z");

    EXPECT_EQ(Text10().GetText(), u"aZc");
    EXPECT_EQ(Text2().GetText(), u"12Z");
    // Without focus the editors' changes are not input, so RawText keeps the assigned text and
    // neither "changed Text" nor "Change" is raised.
    EXPECT_EQ(State().RawText, u"abc");
    EXPECT_EQ(Record(), (Lines{"changed SelText"}));
}

// While the user edits, SelText goes into the editor the user works in, as that one change of
// input; the other editor is brought in line from RawText without counting as input.
TEST_F(ControlTest, SelTextWhileEditingKeepsTheUsersText) {
    New();
    Control().SetText(Variant(Text(u"abcdef")));
    Focus();
    // Entering selects the whole text, so the selection is narrowed to "bc" first; otherwise "Q"
    // would replace everything.
    Select(1, 2);
    Record();

    Control().SetSelText(u"Q");

    EXPECT_EQ(State().RawText, u"aQdef");
    EXPECT_EQ(Text10().GetText(), u"aQdef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{2, 0}));
    EXPECT_EQ(Text2().GetText(), u"aQdef");
    // The input events come before the property's own notification. A single Change shows that
    // updating Text2 was not taken for a second input.
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "changed SelText"}));

    // In Currency mode the user works in Text2; the hidden Text1 follows.
    Blur();
    Control().SetInputType(static_cast<std::int16_t>(InputKind::ebCurrency));
    Control().SetText(Variant(Text(u"125")));
    Focus();
    // On entering, Text2 shows "125.00". A caret at 3 stands just before the point, so inserting
    // "0" gives "1250.00", and RawText takes the editor's whole text, decimals included.
    Select(3, 0);
    Control().SetSelText(u"0");
    EXPECT_EQ(State().RawText, u"1250.00");
    EXPECT_EQ(Text10().GetText(), u"1250.00");
}

// Selection writes move no text, while editing or not.
TEST_F(ControlTest, SelStartAndSelLengthChangeNoText) {
    New();
    Control().SetText(Variant(Text(u"abcdef")));
    // With focus, any change of an editor's text would be logged as "changed Text" and "Change";
    // the log below therefore proves that no editor was rewritten.
    Focus();
    Record();
    Control().SetSelStart(2);
    Control().SetSelLength(3);
    EXPECT_EQ(Record(), (Lines{"changed SelStart", "changed SelLength"}));
    EXPECT_EQ(Text10().GetText(), u"abcdef");
    EXPECT_EQ(State().RawText, u"abcdef");
    EXPECT_EQ(Control().GetSelText(), u"cde");
}

// MaxLength limits the Text1 editors on every path: SelText is cut to what still fits there;
// Text2 has no limit, and Text is never cut.
TEST_F(ControlTest, SelTextIsCutToMaxLength) {
    New();
    Control().SetMaxLength(9);
    Control().SetSelStart(7);  // after "Ostrel1"
    Control().SetSelText(u"XYZ");
    // Seven characters are there and nine are allowed, so two of the three fit. In Text2 the start
    // 7 was clamped to 4, the end of "0.00", and the whole "XYZ" is appended there.
    EXPECT_EQ(Text10().GetText(), u"Ostrel1XY");
    EXPECT_EQ(Text10().GetSelection(), (Selection{9, 0}));
    EXPECT_EQ(Text2().GetText(), u"0.00XYZ");

    Control().SetText(Variant(Text(u"much longer than nine")));
    EXPECT_EQ(Text10().GetText(), u"much longer than nine");
}

// A start or length beyond the end is clamped per editor, not refused; only negative values raise
// an error. From start 2 in a text of seven characters, length 100 becomes 5.
TEST_F(ControlTest, SelStartAndLengthAreClampedToTheText) {
    New();
    Control().SetSelStart(100);
    EXPECT_EQ(Text10().GetSelection(), (Selection{7, 0}));  // "Ostrel1"
    EXPECT_EQ(Text2().GetSelection(), (Selection{4, 0}));   // "0.00"
    Control().SetSelStart(2);
    Control().SetSelLength(100);
    EXPECT_EQ(Text10().GetSelection(), (Selection{2, 5}));
    EXPECT_EQ(Control().GetSelLength(), 5);
    EXPECT_EQ(Record(), (Lines{"changed SelStart", "changed SelStart", "changed SelLength"}));
}

// A value the first editor refuses ends the assignment: nothing is written, nothing notified.
TEST_F(ControlTest, RefusedValuesRaiseInvalidPropertyValue) {
    New();
    // A known value is set beforehand, so the checks at the end can tell a kept value from one
    // that was cleared by the refused assignment.
    Control().SetPasswordChar(u"*");
    Record();

    ExpectRuntimeError([&] { Control().SetSelStart(-1); }, ErrorCode::kInvalidPropertyValue);
    ExpectRuntimeError([&] { Control().SetSelLength(-5); }, ErrorCode::kInvalidPropertyValue);
    ExpectRuntimeError([&] { Control().SetMaxLength(-5); }, ErrorCode::kInvalidPropertyValue);
    ExpectRuntimeError([&] { Control().SetPasswordChar(u"long text"); },
                       ErrorCode::kInvalidPropertyValue);

    EXPECT_EQ(Record(), Lines{});
    EXPECT_EQ(Control().GetPasswordChar(), u"*");
    EXPECT_EQ(Text2().GetPasswordChar(), u"*");
    EXPECT_EQ(Control().GetMaxLength(), 0);
}

// The setter does not compare with the old value: a host sees one notification per assignment,
// even for the value already held.
TEST_F(ControlTest, EveryAssignmentNotifiesAlsoWithoutChange) {
    New();
    Control().SetLocked(false);
    Control().SetLocked(false);
    EXPECT_EQ(Record(), (Lines{"changed Locked", "changed Locked"}));
}

// ---- Forwarded events -------------------------------------------------------------------------

TEST_F(ControlTest, MouseAndClickEventsAreForwarded) {
    NewOfKind(InputKind::ebNumeric);

    m_form.Click(*m_instance);
    m_form.DblClick(*m_instance);
    // The log shows button, shift, x and y in that order. The fractional coordinates would expose
    // any rounding to whole numbers on the way to the host.
    m_form.MouseDown(*m_instance, 1, 2, 10.5f, 20.0f);
    m_form.MouseMove(*m_instance, 0, 0, 3.25f, 4.0f);
    m_form.MouseUp(*m_instance, 1, 0, 10.5f, 20.0f);

    EXPECT_EQ(Record(), (Lines{"Click", "DblClick", "MouseDown 1 2 10.5 20", "MouseMove 0 0 3.25 4",
                               "MouseUp 1 0 10.5 20"}));
    // The ids are checked apart from the names, because a host may bind to an event by its number,
    // and a renumbering would not show in the log above.
    EXPECT_EQ(m_recorder.GetDispIds(), (std::vector<std::int32_t>{1, 2, 6, 7, 8}));
}

// Over a Text1 editor, MouseMove is raised first and only then the container's tooltip is copied.
TEST_F(ControlTest, MouseMoveOverText1CopiesContainerTooltipAfterEvent) {
    New();
    m_instance->SetToolTip(u"from host");
    std::vector<Text> tipAtEvent;
    // The hook runs while the event is being raised, so it catches the tooltip as a handler would
    // see it. Checking only after MouseMove returns could not show the order.
    m_recorder.SetHook([&](HeadlessInstance&, const std::string& name, std::span<Variant>) {
        if (name == "MouseMove") {
            tipAtEvent.push_back(Text10().GetToolTipText());
        }
    });

    m_form.MouseMove(*m_instance, 0, 0, 1, 1);

    EXPECT_EQ(tipAtEvent, (std::vector<Text>{u""}));
    EXPECT_EQ(Text10().GetToolTipText(), u"from host");
    // The copy goes only to the editor the mouse is over, not to both Text1 editors.
    EXPECT_EQ(Text11().GetToolTipText(), u"");
}

// Copying the container's tooltip here, as is done over a Text1 editor, would wipe out the
// conversion result at the first mouse move.
TEST_F(ControlTest, MouseMoveOverText2KeepsConversionTooltip) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(Variant(Text(u"100")));
    m_instance->SetToolTip(u"from host");

    m_form.MouseMove(*m_instance, 0, 0, 1, 1);

    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
}

// What the host writes into an argument is written into the editor's own argument.
TEST_F(ControlTest, HostWritesIntoForwardedArguments) {
    New();
    m_recorder.On("KeyDown", 0, Variant(std::int16_t{0}));
    // Argument 3, counted from 0, is y. The host leaves a double there, which has to be converted
    // back to the editor's float; 2.5 is exact in both types.
    m_recorder.On("MouseDown", 3, Variant(2.5));
    std::int16_t keyCode = 65;
    std::int16_t shift = 1;
    std::int16_t button = 1;
    float x = 1;
    float y = 1;

    // The listener is called directly, so the test owns the argument variables and can read them
    // after the events.
    EditorListener& listener = Text10().GetListener();
    listener.OnKeyDown(EditorId::kText1Single, keyCode, shift);
    listener.OnMouseDown(EditorId::kText1Single, button, shift, x, y);

    EXPECT_EQ(keyCode, 0);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(y, 2.5f);
    // The log holds the values as they were raised, before the host's writes: 65 and not 0, y as 1
    // and not 2.5.
    EXPECT_EQ(Record(), (Lines{"KeyDown 65 1", "MouseDown 1 1 1 1"}));
}

}  // namespace
}  // namespace vornel
