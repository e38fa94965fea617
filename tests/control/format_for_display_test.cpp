// FormatForDisplay picks the formatter of the kind of entry.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

TEST_F(ControlTest, FormatsByKind) {
    New();
    EXPECT_EQ(Control().FormatForDisplay(u"12,5  "), u"12,5  ");  // Alpha: unchanged
    Control().SetInputType(9);
    EXPECT_EQ(Control().FormatForDisplay(u"12,5  "), u"12,5  ");
    Control().SetInputType(1);
    EXPECT_EQ(Control().FormatForDisplay(u"12,5"), u"12.50");
    Control().SetInputType(3);
    EXPECT_EQ(Control().FormatForDisplay(u"-3"), u"-3.00");
    Control().SetInputType(2);
    EXPECT_EQ(Control().FormatForDisplay(u"251203"), u"25/12/03");
    EXPECT_EQ(Control().FormatForDisplay(u"31/02/03"), u"  /  /  ");
}

TEST_F(ControlTest, NumbersUseTheLocaleSeparator) {
    NewOfKind(InputKind::ebNumeric);
    m_form.SetLocale(Locale{u','});
    EXPECT_EQ(Control().FormatForDisplay(u"12.5"), u"12,50");
}

// An empty OutputFormat is filled in by the date formatter, without notification.
TEST_F(ControlTest, EmptyOutputFormatBecomesDefaultSilently) {
    NewOfKind(InputKind::ebDate);
    Control().SetOutputFormat(u"");
    Record();

    EXPECT_EQ(Control().FormatForDisplay(u"1/2/2003"), u"01/02/03");

    EXPECT_EQ(Control().GetOutputFormat(), u"dd/mm/yy");
    EXPECT_EQ(Record(), Lines{});
}

// Under a "," locale the amount read back from Text2 is the amount written there.
TEST_F(ControlTest, CurrencyConvertsUnderCommaLocale) {
    NewOfKind(InputKind::ebCurrency);
    m_form.SetLocale(Locale{u','});
    Focus();
    Type(u"100");
    Blur();
    EXPECT_EQ(Text2().GetText(), u"100,00");
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15,24 EUR/-0,03");
}

}  // namespace
}  // namespace vornel
