// The headless form as a container: what it does with the user's actions at its boundary.
#include "headless/headless_form.h"

#include "control/control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

class HeadlessFormTest : public ControlTest {};

// A runtime error that a handler of the host raises inside a focus change does not escape to the
// form's caller: the host is told, and the focus change completes.
TEST_F(HeadlessFormTest, HandlerErrorWhileLeavingStaysAtTheBoundary) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetMoneyTarget(16);  // the conversion on leaving fails with 9
    Focus();
    Type(u"5");
    // The host answers the refusal by assigning Text, whose own conversion fails the same way.
    m_recorder.SetHook(
        [](HeadlessInstance& instance, const std::string& event, std::span<Variant>) {
            if (event == "ValidateError") {
                instance.GetControl().SetText(Variant(Text(u"7")));
            }
        });
    Record();

    EXPECT_NO_THROW(Blur());

    EXPECT_EQ(Record(),
              (Lines{"ValidateError \"Subscript out of range\"", "changed Text", "error 9"}));
    EXPECT_EQ(m_form.GetFocusedEditor(), nullptr);
    EXPECT_FALSE(State().Editing);
    EXPECT_EQ(State().RawText, u"7");

    // The form goes on: the field takes the focus again.
    m_recorder.SetHook({});
    Focus();
    EXPECT_TRUE(State().Editing);
}

// In a key, the error ends what is left of that key; the next key is delivered as usual.
TEST_F(HeadlessFormTest, HandlerErrorInAKeyEndsThatKey) {
    New();
    Focus();
    Select(0, 7);
    m_recorder.SetHook([](HeadlessInstance&, const std::string& event, std::span<Variant>) {
        if (event == "KeyPress") {
            Raise(ErrorCode::kOverflow);
        }
    });
    Record();

    EXPECT_NO_THROW(Type(u"a"));
    EXPECT_EQ(Record(), (Lines{"KeyDown 65 0", "KeyPress 97", "error 6"}));
    EXPECT_EQ(Text10().GetText(), u"Ostrel1");

    m_recorder.SetHook({});
    Type(u"b");
    EXPECT_EQ(Text10().GetText(), u"b");
}

TEST_F(HeadlessFormTest, HandlerErrorInAMouseEventStaysAtTheBoundary) {
    New();
    m_recorder.SetHook([](HeadlessInstance&, const std::string& event, std::span<Variant>) {
        if (event == "MouseMove" || event == "Click") {
            Raise(ErrorCode::kTypeMismatch);
        }
    });
    Record();
    EXPECT_NO_THROW(m_form.Click(*m_instance));
    EXPECT_NO_THROW(m_form.MouseMove(*m_instance, 0, 0, 1, 1));
    EXPECT_EQ(Record(), (Lines{"Click", "error 13", "MouseMove 0 0 1 1", "error 13"}));
}

// New writes its own control's Text1 editors with the name at once; the design texts stay for
// every other way an instance is made: a control a maker makes (the maker's code may read them
// before InitProperties), Create, and Create after a New that failed.
TEST_F(HeadlessFormTest, DesignTextsStayOutsideNew) {
    const auto texts = [](const HeadlessInstance& instance) {
        return Lines{TextToUtf8(instance.GetEditor(EditorId::kText1Single).GetText()),
                     TextToUtf8(instance.GetEditor(EditorId::kText1Multi).GetText()),
                     TextToUtf8(instance.GetEditor(EditorId::kText2).GetText())};
    };
    const Lines design{"Text1(0)", "Text1(1)", "0.00"};
    Lines seenByMaker;
    HeadlessInstance& made = m_form.New(u"Made", [&](Container& container) {
        auto control = std::make_shared<Ostrel>(container);
        seenByMaker = texts(static_cast<HeadlessInstance&>(container));
        return control;
    });
    EXPECT_EQ(seenByMaker, design);
    EXPECT_EQ(texts(made), (Lines{"Made", "Made", "0.00"}));

    m_form.GetSettingsStore().Put(u"Money", u"Values", u"DEM", u"abc");
    EXPECT_THROW(m_form.New(u"Failed"), RuntimeError);
    EXPECT_EQ(texts(m_form.GetInstances().back()), (Lines{"Failed", "Failed", "0.00"}));
    EXPECT_EQ(texts(m_form.Create(u"Created")), design);
}

}  // namespace
}  // namespace vornel
