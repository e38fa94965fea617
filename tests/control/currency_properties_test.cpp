// MoneyRef, MoneyTarget, ConvValue, and what the control hands the conversion.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;

TEST_F(ControlTest, CurrencyIndicesAreStoredWithoutRangeCheckOrConversion) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(Variant(Text(u"100")));
    Record();

    Control().SetMoneyTarget(16);
    Control().SetMoneyRef(-1);

    EXPECT_EQ(Record(), (Lines{"changed MoneyTarget", "changed MoneyRef"}));
    EXPECT_EQ(Control().GetMoneyTarget(), 16);
    EXPECT_EQ(Control().GetMoneyRef(), -1);
    // Nothing converts again until a caller does.
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(152400)));
}

TEST_F(ControlTest, CurrencyIndexBeyondSixteenBitsIsOverflow) {
    New();
    ExpectRuntimeError([&] { Control().SetMoneyRef(40000); }, ErrorCode::kOverflow);
    ExpectRuntimeError([&] { Control().SetMoneyTarget(-32769); }, ErrorCode::kOverflow);
    EXPECT_EQ(Control().GetMoneyRef(), 7);
    EXPECT_EQ(Control().GetMoneyTarget(), 0);
    EXPECT_EQ(Record(), Lines{});
}

// The zero guard writes into the instance's own table and stays there.
TEST_F(ControlTest, ZeroReferenceRateBecomesOneInTheInstance) {
    m_form.GetSettingsStore().Put(u"Money", u"Values", u"FRF", u"0");
    NewOfKind(InputKind::ebCurrency);

    Control().SetText(Variant(Text(u"100")));

    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(1000000)));
    EXPECT_EQ(Text2().GetToolTipText(), u"100 EUR/0");
    EXPECT_EQ(State().Rates(7), 1.0);
}

TEST_F(ControlTest, ConversionReadsTheAmountShownInText2) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetMoneyRef(CurrencyIndex(u"EUR"));
    Control().SetMoneyTarget(CurrencyIndex(u"FRF"));
    Control().SetDecimals(0);

    Control().SetText(Variant(Text(u"15.24")));  // shown as 15: the amount converted is 15

    EXPECT_EQ(Text2().GetText(), u"15");
    EXPECT_EQ(Text2().GetToolTipText(), u"98.39 FRF/0");
}

}  // namespace
}  // namespace vornel
