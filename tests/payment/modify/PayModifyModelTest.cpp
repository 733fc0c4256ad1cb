// The modification screen's model: the payment model paying a stored bill's
// amount again, with a fake modifier that keeps what it was handed. Where it
// differs from the payment screen: the amount due, the proposals, the cash
// panel, the group tender, and the settling that hands the lines to the
// modifier once, only when they equal the bill exactly.

#include "DemoAccounts.h"
#include "ModifyFakes.h"
#include "PayFixture.h"

#include "payment/modify/PayModifyModel.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

class PayModifyModelTest : public PayFixture {
protected:
    TPayModifyModel& modify(const TModifyBill& aBill)
    {
        auto owned = std::make_unique<TPayModifyModel>(ctx, store, dialogs, lookups, modifier, aBill, approvals,
                                                       launchers);
        modifyModel = owned.get();
        model = std::move(owned);
        model->Show();
        return *modifyModel;
    }
    // Plain cash of aAmount on the cash panel.
    void payCash(const std::string& aAmount)
    {
        model->Select(K::Cash);
        typeEnter(F::CashAmt, aAmount);
        typeEnter(F::CashNo, "");
    }

    FakeModifier modifier;
    TPayModifyModel* modifyModel = nullptr;
};

// The bill's amount is due; the cash panel starts on its amount; a panel
// proposes what is left, a card or account panel never less than 0, the
// cash panel even below (the cashier sees the excess).
TEST_F(PayModifyModelTest, TheAmountDueAndWhatEachPanelProposes)
{
    modify(CashBill("0005", Currency(30000)));
    EXPECT_EQ(model->Summary().due, Currency(30000));
    EXPECT_EQ(model->Selected(), K::Cash);
    EXPECT_EQ(model->Focused(), F::CashAmt);
    EXPECT_EQ(model->Text(F::CashAmt), "30000");

    struct Case {
        const char* cash;  // plain cash on the lists first
        const char* cashProposal;
        const char* cardProposal;
    };
    const Case cases[] = {{"", "30000", "30000"}, {"12000", "18000", "18000"}, {"35000", "-5000", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        modify(CashBill("0005", Currency(30000)));
        if (*c.cash != '\0') payCash(c.cash);
        model->Select(K::Card);
        EXPECT_EQ(model->Text(F::CardAmt), c.cardProposal);
        model->Select(K::Cash);
        EXPECT_EQ(model->Focused(), F::CashAmt);
        EXPECT_EQ(model->Text(F::CashAmt), c.cashProposal);
    }
    EXPECT_TRUE(modifier.runs.empty());
}

// The lines settle only when they equal the bill: an excess leaves the
// screen open (no change is given) until a line goes; then the modifier is
// handed exactly the lines, once.
TEST_F(PayModifyModelTest, SettlesOnlyOnTheExactAmountAndHandsTheLinesOnce)
{
    modify(CashBill("0005", Currency(30000)));
    payCash("35000");
    EXPECT_EQ(model->Result(), TPayResult::Open);
    EXPECT_TRUE(modifier.runs.empty());
    model->DeleteClick(K::Cash);
    EXPECT_TRUE(model->Lines().cash.empty());
    payCash("10000");
    EXPECT_TRUE(modifier.runs.empty());
    payByCard("20000", "3");

    ASSERT_EQ(model->Result(), TPayResult::Settled);
    ASSERT_EQ(modifier.runs.size(), 1u);
    const FakeModifier::Ran& run = modifier.runs[0];
    EXPECT_EQ(run.bill.billNo, "0005");
    ASSERT_EQ(run.lines.cash.size(), 1u);
    EXPECT_EQ(run.lines.cash[0].Amt, Currency(10000));
    ASSERT_EQ(run.lines.card.size(), 1u);
    EXPECT_EQ(run.lines.card[0].Amt, Currency(20000));
    EXPECT_EQ(run.lines.card[0].HalbuMonth, "3개월");
    EXPECT_EQ(run.lines.card[0].AgreeNo, "30000001");
    EXPECT_EQ(run.lines.due, Currency(30000));
    EXPECT_EQ(run.lines.received, Currency(30000));
    EXPECT_EQ(run.lines.change, Currency());
    EXPECT_EQ(modifyModel->Handed().card.size(), 1u);
    // The settled screen takes nothing more.
    payCash("1000");
    EXPECT_EQ(modifier.runs.size(), 1u);
}

// How a settling ends. Modified: the screen ends with OK. Unknown: it
// closes, its message left for the caller. Refused or not stored: the
// message is said, the screen stays open with its lines (the approved card
// too, for the close rules), and an account tender refused again is
// selected.
TEST_F(PayModifyModelTest, WhatTheModifiersAnswerDoesToTheScreen)
{
    struct Case {
        TModifyResult result;
        TPayResult screen;
        std::vector<std::string> said;
        K selected;
    };
    const Case cases[] = {
        {{TModifyOutcome::Modified, "", {}, 0}, TPayResult::Settled, {}, K::Card},
        {{TModifyOutcome::Unknown, "확인 필요", {}, 0}, TPayResult::Cancelled, {}, K::Card},
        {{TModifyOutcome::NotStored, "결제 내역을 저장하지 못했습니다.", {}, 0}, TPayResult::Open,
         {"결제 내역을 저장하지 못했습니다."}, K::Card},
        {{TModifyOutcome::Refused, "객실 정보가 바뀌었습니다.", {}, 130}, TPayResult::Open,
         {"객실 정보가 바뀌었습니다."}, K::Room},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.message);
        dialogs.clear();
        modifier.runs.clear();
        modifier.results = {c.result};
        modify(CashBill("0005", Currency(30000)));
        payByCard("30000");
        EXPECT_EQ(modifier.runs.size(), 1u);
        EXPECT_EQ(model->Result(), c.screen);
        EXPECT_EQ(shown(), c.said);
        EXPECT_EQ(model->Lines().card.size(), 1u);
        EXPECT_EQ(model->Selected(), c.selected);
        EXPECT_EQ(modifyModel->ModifyResult().outcome, c.result.outcome);
    }
    // A failed attempt is tried again once the lines settle again.
    model->Select(K::Card);
    dialogs.answers = {true};
    model->DeleteClick(K::Card);
    ASSERT_TRUE(model->Lines().card.empty());
    EXPECT_EQ(approvals.cancelCard.size(), 1u);
    payByCard("30000");
    EXPECT_EQ(modifier.runs.size(), 2u);
    EXPECT_EQ(model->Result(), TPayResult::Settled);
}

// Leaving with an approved card offers its cancellation, as the payment
// screen does.
TEST_F(PayModifyModelTest, LeavingOffersTheApprovalsForCancellation)
{
    modify(CashBill("0005", Currency(30000)));
    payByCard("20000");
    dialogs.answers = {true};
    EXPECT_FALSE(model->CloseQuery());
    EXPECT_EQ(approvals.cancelCard.size(), 1u);
    EXPECT_EQ(approvals.cancelCard[0].OrgAgreeNo, "30000001");
    EXPECT_TRUE(model->CloseQuery());
    EXPECT_EQ(model->Result(), TPayResult::Cancelled);
    EXPECT_TRUE(modifier.runs.empty());
}

// A typed identity number asks for the guest's own receipt; once the
// receipt is approved the number is cleared and the cash amount is not
// proposed again.
TEST_F(PayModifyModelTest, TheCashReceiptPanel)
{
    modify(CashBill("0005", Currency(30000)));
    model->CashManClick(false);
    EXPECT_FALSE(model->CashIndividual());
    typeEnter(F::CashAmt, "20000");
    type(F::CashNo, "01012345678");
    EXPECT_TRUE(model->CashIndividual());
    model->CashManClick(false);  // chosen after the number: a business receipt
    model->Enter(F::CashNo);
    ASSERT_EQ(approvals.approveCash.size(), 1u);
    EXPECT_FALSE(approvals.approveCash[0].Individual);
    EXPECT_EQ(approvals.approveCash[0].Amount, Currency(20000));
    ASSERT_EQ(model->Lines().cash.size(), 1u);
    EXPECT_EQ(model->Text(F::CashNo), "");
    EXPECT_EQ(model->Text(F::CashAmt), "0");
    EXPECT_EQ(model->Focused(), F::CashAmt);
    EXPECT_EQ(model->Summary().received, Currency(20000));
    payByCard("10000");
    ASSERT_EQ(modifier.runs.size(), 1u);
    EXPECT_EQ(modifier.runs[0].lines.cash[0].AgreeAmt, Currency(20000));
}

// The group tender belongs to a bill sold with its group discount.
TEST_F(PayModifyModelTest, TheGroupTenderOnlyForABillOfAGroup)
{
    modify(CashBill("0005", Currency(30000)));
    EXPECT_FALSE(model->Offers(K::Event));
    EXPECT_EQ(std::count(model->Lines().offeredKinds.begin(), model->Lines().offeredKinds.end(), ctx.giPayEvent), 0);
    modify(CashBill("0005", Currency(30000), "4124010500"));
    EXPECT_TRUE(model->Offers(K::Event));
}

// The modification pays a sale: on a terminal left in return mode its
// lines would be negative and never settle.
TEST_F(PayModifyModelTest, ReturnModeNeverSettles)
{
    makeReturn();
    modify(CashBill("0005", Currency(30000)));
    payCash("30000");
    EXPECT_TRUE(modifier.runs.empty());
}

// The group and locker look-ups on the real server with the demo resort's
// contracts and players.
class PayModifyAccountTest : public ServerTerminal {
protected:
    PayModifyAccountTest() { SetUpDemoBuffet(db, ctx, store); }
    TPayModifyModel& modify(const TModifyBill& aBill)
    {
        model = std::make_unique<TPayModifyModel>(ctx, store, dialogs, lookups, modifier, aBill, approvals, launchers);
        model->Show();
        return *model;
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.shown) texts.push_back(box.text);
        return texts;
    }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    TLookups lookups{*data, store};
    FakeApprovals approvals;
    FakeLaunchers launchers;
    FakeModifier modifier;
    std::unique_ptr<TPayModifyModel> model;
};

// Only the group the bill was sold with is taken, and the terminal's own
// event stays as it was.
TEST_F(PayModifyAccountTest, OnlyTheBillsOwnGroup)
{
    ctx.gsEventNo = "";
    modify(CashBill("0005", Currency(43000), "4124010500"));
    model->Select(K::Event);
    EXPECT_EQ(model->Text(F::EventNo), "4124010500");  // proposed: the bill's group
    TypeEnter(*model, F::EventNo, "4224011200");
    EXPECT_EQ(shown(), std::vector<std::string>{kMsgOtherEvent});
    EXPECT_EQ(model->Event(), nullptr);
    TypeEnter(*model, F::EventNo, "4124010500");
    ASSERT_NE(model->Event(), nullptr) << ::testing::PrintToString(shown());
    model->Enter(F::EventNo);
    ASSERT_EQ(modifier.runs.size(), 1u) << ::testing::PrintToString(shown());
    EXPECT_EQ(modifier.runs[0].lines.event.at(0).EventNo, "4124010500");
    EXPECT_EQ(modifier.runs[0].lines.event.at(0).Amt, Currency(43000));
    EXPECT_EQ(ctx.gsEventNo, "");
}

// A member found by the locker look-up gets no member-discount hint: the
// bill's discounts were settled with its sale.
TEST_F(PayModifyAccountTest, NoMemberDiscountHintAtTheLocker)
{
    modify(CashBill("0005", Currency(30000)));
    model->Select(K::Locker);
    TypeEnter(*model, F::LockerAmt, "30000");
    TypeEnter(*model, F::LockerNo, "103");
    ASSERT_NE(model->Locker(), nullptr);
    EXPECT_TRUE(shown().empty()) << ::testing::PrintToString(shown());
}

}  // namespace
}  // namespace pos::test
