// The void screen's model over bills settled on the real server, the card
// cancelled at the card server simulator on loopback: what the lists show,
// when the void button may be pressed, and what the void then leaves in the
// card company's ledger and the stored rows.

#include "VoidPayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

class VoidPayModelTest : public VoidPayFixture {
protected:
    void typeRefund(TVoidPayModel& aModel, const char* aAmount)
    {
        aModel.Select(K::Cash);
        aModel.Change(F::CashAmt, aAmount);
        aModel.Enter(F::CashAmt);
    }
};

// A whole void: the stored card and cash are listed as paid, the screen is
// balanced at once, and the void cancels the card once and brings the
// bill's payments to 0.
TEST_F(VoidPayModelTest, AWholeVoidListsTheStoredPaymentsAndVoidsThem)
{
    settleCardAndCash();
    std::unique_ptr<TVoidPayModel> model = openVoid();
    ASSERT_TRUE(model);

    ASSERT_EQ(model->Lines().card.size(), 1u);
    EXPECT_EQ(PayListItem(model->Lines(), K::Card, 0, 0).asText(), "941012******1234");
    EXPECT_EQ(PayListItem(model->Lines(), K::Card, 0, 4).asAmount(), Currency(15000));
    ASSERT_EQ(model->Lines().cash.size(), 1u);
    EXPECT_EQ(model->Lines().cash[0].Amt, Currency(5000));
    const TPaySummary s = model->Summary();
    EXPECT_EQ(s.due, Currency(-20000));
    EXPECT_EQ(s.Kind(K::Card), Currency(-15000));
    EXPECT_EQ(s.Kind(K::Cash), Currency(-5000));
    EXPECT_EQ(s.change, Currency());
    EXPECT_TRUE(model->VoidEnabled());
    // Only a cash refund is typed on this screen.
    EXPECT_TRUE(model->Enabled(F::CashAmt));
    EXPECT_FALSE(model->Enabled(F::CardNo));
    EXPECT_FALSE(model->Enabled(F::CashNo));

    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(model->Result(), TPayResult::Settled);
    EXPECT_EQ(ledger("CANCEL"), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(paid("0001"), "0");
    EXPECT_EQ(markedLines(), 2);
}

// A partial void of 김치찌개 (9,000): the cashier keeps the card charged,
// gives the 5,000 cash back and types the rest as a cash refund. The void
// button is enabled only while what is listed equals the voided line, and
// nothing reaches the card company.
TEST_F(VoidPayModelTest, APartialVoidIsBalancedByATypedCashRefund)
{
    settleCardAndCash();
    std::unique_ptr<TVoidPayModel> model = openVoid({1});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Summary().due, Currency(-9000));
    EXPECT_FALSE(model->VoidEnabled());  // the whole bill's payments: 11,000 too much

    model->Select(K::Card);
    model->DeleteClick(K::Card);
    EXPECT_TRUE(model->Lines().card.empty());
    EXPECT_EQ(model->Summary().change, Currency(4000));
    EXPECT_FALSE(model->VoidEnabled());
    // The cash panel proposes what is left to give back.
    model->Select(K::Cash);
    EXPECT_EQ(model->Text(F::CashAmt), "4000");

    const struct {
        const char* typed;
        Currency left;
        bool enabled;
    } steps[] = {{"3000", Currency(1000), false}, {"2000", Currency(-1000), false}};
    for (const auto& step : steps) {
        typeRefund(*model, step.typed);
        EXPECT_EQ(model->Summary().change, step.left) << step.typed;
        EXPECT_EQ(model->VoidEnabled(), step.enabled) << step.typed;
    }
    model->VoidClick();  // not balanced: nothing happens
    EXPECT_EQ(model->Result(), TPayResult::Open);
    model->DeleteClick(K::Cash);  // the 2,000 typed last
    typeRefund(*model, "1000");
    EXPECT_EQ(model->Summary().change, Currency());
    ASSERT_TRUE(model->VoidEnabled());

    const TVoidPlan plan = model->Plan();
    ASSERT_EQ(plan.payments.size(), 1u);
    EXPECT_EQ(model->Bill().payments[plan.payments[0]].amount, Currency(5000));
    EXPECT_EQ(plan.cashRefund, Currency(4000));
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(ledger("CANCEL"), 0);
    EXPECT_EQ(server.Charged(kCard), 15000);
    EXPECT_EQ(paid("0001"), "11000");
    EXPECT_EQ(markedLines(), 1);
}

// A bill whose payments cannot be read opens no screen: the cashier reads
// why, and nothing can be balanced from lists read in part.
TEST_F(VoidPayModelTest, AFailedReadOpensNoScreen)
{
    settleCardAndCash();
    db.query("ALTER TABLE pay RENAME TO pay_away");
    EXPECT_FALSE(openVoid());
    ASSERT_TRUE(dialogs.last());
    EXPECT_EQ(dialogs.last()->text, kMsgVoidReadFailed);
    db.query("ALTER TABLE pay_away RENAME TO pay");
}

// The void fails after the card was cancelled (the marks refused): the
// cashier reads it, the screen stays open, and pressing again once the
// server takes the marks completes the void with the one cancellation.
TEST_F(VoidPayModelTest, AFailedVoidStaysOpenAndCompletesWithoutASecondCancellation)
{
    settleCardAndCash();
    std::unique_ptr<TVoidPayModel> model = openVoid();
    ASSERT_TRUE(model);
    db.query("CREATE FUNCTION no_marks() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "RAISE EXCEPTION 'marks refused'; END $$");
    db.query("CREATE TRIGGER no_marks BEFORE UPDATE ON sale FOR EACH ROW EXECUTE FUNCTION no_marks()");
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::NotStored);
    EXPECT_EQ(model->Result(), TPayResult::Open);
    ASSERT_TRUE(dialogs.last());
    EXPECT_EQ(dialogs.last()->text, kMsgVoidFailed);
    EXPECT_EQ(paid("0001"), "20000");

    db.query("DROP TRIGGER no_marks ON sale");
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(ledger("CANCEL"), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(paid("0001"), "0");
}

// The void's questions are the screen's boxes. A card whose cancellation is
// refused: the refusal is shown and "void it as cash?" asked; No leaves
// everything as it was with the screen open, Yes voids the bill with the
// card's amount refunded in cash and the standing approval listed.
TEST_F(VoidPayModelTest, ARefusedCardCancellationIsAskedAbout)
{
    settleCardAndCash();
    std::unique_ptr<TVoidPayModel> model = openVoid();
    ASSERT_TRUE(model);
    const auto asked = [&] {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const ScriptedDialogService::Shown& b) {
            return b.kind == ScriptedDialogService::Kind::Ask && b.text == kAskRefundFailedCard;
        });
    };
    server.Queue({sim::TReplyKind::Refuse, "7001", "거래 정지 카드"});
    dialogs.answers = {false};
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Refused);
    EXPECT_EQ(model->Result(), TPayResult::Open);
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(std::any_of(dialogs.shown.begin(), dialogs.shown.end(), [](const ScriptedDialogService::Shown& b) {
        return b.kind == ScriptedDialogService::Kind::Err && b.text == "카드 승인 에러 :\r거래 정지 카드(7001)";
    }));
    EXPECT_EQ(paid("0001"), "20000");

    server.Queue({sim::TReplyKind::Refuse, "7001", "거래 정지 카드"});
    dialogs.answers = {true};
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(model->VoidResult().forPerson.size(), 1u);
    EXPECT_EQ(server.Charged(kCard), 15000);
    EXPECT_EQ(paid("0001"), "0");
}

// An EasyCheck slip is cancelled on its own terminal: the cashier is asked
// to do it there, and No stops the void with nothing stored.
TEST_F(VoidPayModelTest, AnEasyCheckSlipIsConfirmedByTheCashier)
{
    payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard, ctx.giPayEasyCheck};
    ringUp("1001");
    ringUp("1002");
    payScreen.easyCheck(Currency(15000), kCard);
    payScreen.cash(Currency(5000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    std::unique_ptr<TVoidPayModel> model = openVoid();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Lines().easyCheck.size(), 1u);
    EXPECT_TRUE(model->Lines().card.empty());

    dialogs.answers = {false};
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Refused);
    ASSERT_TRUE(dialogs.last());
    const auto& payments = model->Bill().payments;
    const auto slip = std::find_if(payments.begin(), payments.end(),
                                   [](const TVoidPayment& p) { return p.detail1 == kEasyCheckAgreeNo; });
    ASSERT_NE(slip, payments.end());
    EXPECT_EQ(dialogs.last()->text, AskEasyCheckCancelled(*slip));
    EXPECT_NE(dialogs.last()->text.find("941012******1234"), std::string::npos);
    EXPECT_EQ(paid("0001"), "20000");

    dialogs.answers = {true};
    model->VoidClick();
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(ledger("CANCEL"), 0);
    EXPECT_EQ(paid("0001"), "0");
}

// Escape leaves the screen: nothing was sent and nothing is stored.
TEST_F(VoidPayModelTest, EscapeClosesWithNothingDone)
{
    settleCardAndCash();
    std::unique_ptr<TVoidPayModel> model = openVoid();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->CloseQuery());
    EXPECT_EQ(model->Result(), TPayResult::Cancelled);
    model->VoidClick();
    EXPECT_EQ(ledger("CANCEL"), 0);
    EXPECT_EQ(paid("0001"), "20000");
}

}  // namespace
}  // namespace pos::test
