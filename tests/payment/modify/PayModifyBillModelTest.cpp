// The bill screen of a payment modification: the previous bill proposed,
// the typed number read and checked by the modifier, its refusal said.

#include "ModifyFakes.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "payment/modify/PayModifyBillModel.h"
#include "payment/modify/PayModifyModel.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(PayModifyBillNumber, TheFormsOfABillNumber)
{
    const struct {
        const char* typed;
        const char* bill;
    } cases[] = {{"5", "0005"}, {"0012", "0012"}, {" 12 ", "0012"}, {"12345", ""}, {"1a", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(ModifyBillNumber(c.typed), c.bill) << c.typed;
}

// The identity the modified bill's approvals carry: its date, outlet, POS
// and number as a number.
TEST(PayModifyBillKey, TheModifiedBillsIdentity)
{
    EXPECT_EQ(ModifyBillKey(CashBill("0105", Currency(30000))), (TBillKey{"20240105", "3101", "01", 105}));
}

class PayModifyBillModelTest : public ::testing::Test {
protected:
    PayModifyBillModelTest() { ctx.giBillNo = 6; }
    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    FakeModifier modifier;
};

TEST_F(PayModifyBillModelTest, ProposesThePreviousBill)
{
    EXPECT_EQ(TPayModifyBillModel(ctx, modifier, dialogs).Typed(), "0005");
    ctx.giBillNo = 1;
    EXPECT_EQ(TPayModifyBillModel(ctx, modifier, dialogs).Typed(), "0000");
}

// Enter has the typed bill read: a refusal is said (with the beep) and the
// screen stays; a refusal already said (off line) is not said again; a bill
// that passes is the screen's result.
TEST_F(PayModifyBillModelTest, EnterReadsTheTypedBill)
{
    TPayModifyBillModel model(ctx, modifier, dialogs);
    modifier.readMessage = "복합 결제한 전표는 결제 조정을 할 수 없습니다.";
    EXPECT_FALSE(model.Enter());
    EXPECT_EQ(modifier.read, std::vector<std::string>{"0005"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, modifier.readMessage);
    EXPECT_FALSE(model.Bill());

    modifier.readMessage.clear();
    model.EditChange("3");
    EXPECT_FALSE(model.Enter());
    EXPECT_EQ(modifier.read.back(), "0003");
    EXPECT_EQ(dialogs.shown.size(), 1u);

    model.EditChange("12345");  // no bill number: nothing is read
    EXPECT_FALSE(model.Enter());
    EXPECT_EQ(modifier.read.size(), 2u);

    modifier.bill = CashBill("0004", Currency(30000));
    model.EditChange("4");
    EXPECT_TRUE(model.Enter());
    ASSERT_TRUE(model.Bill());
    EXPECT_EQ(model.Bill()->billNo, "0004");
    EXPECT_EQ(model.Bill()->amount, Currency(30000));
}

}  // namespace
}  // namespace pos::test
