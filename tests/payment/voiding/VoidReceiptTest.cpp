// Voids of bills with a cash receipt, cancelled through the approval
// driver simulator loaded in the test, with the card server simulator for
// their cards and the approval journal on disk.

#include "VoidFixture.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// The cash receipts of a voided bill, cancelled through the approval
// driver (the simulator, which remembers the receipts it approved): as the
// cards, each cancellation is journalled as the voided bill's and recorded
// with its answer. One that keeps failing is tried again while the cashier
// wants to; stopping lets the void go on and lists the receipt for a
// person. A cancellation whose void did not commit is reused by the next
// run and never turned into a new receipt by the leftover settling.
class VoidReceiptTest : public VoidBillTest {
protected:
    VoidReceiptTest()
    {
        // Cards go past the driver to the card server, as without one.
        script.Set(std::vector<std::string>(20, "card fail 전용선"));
    }
    // A bill of card 15,000 and cash 5,000 with a cash receipt; its number.
    std::string settleWithReceipt()
    {
        const std::string billNo = ctx.gsBillNo;
        ringUp("1001");
        ringUp("1002");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        payScreen.card(Currency(15000), kCard, approve(kCard, 15000));
        TCashApprovalRequest r;
        r.SaleDate = ctx.gsToday;
        r.UpjangCode = ctx.gsMasterUpjangCode;
        r.PosNo = ctx.gsMasterPosNo;
        r.BillNo = ctx.giBillNo;
        r.Identity = kPhone;
        r.Amount = 5000;
        const TCashApprovalResult receipt = channels.ApproveCash(r);
        EXPECT_EQ(receipt.Outcome, TCardOutcome::Approved) << receipt.Message;
        cards.journal.Remove(receipt.JournalId);
        payScreen.cash(Currency(5000));
        TPayCashList& line = payScreen.tenders.cash.back();
        line.ManYNName = "개인";
        line.AgreeNo = receipt.AgreeNo;
        line.CardNo = kPhone;
        EXPECT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
        return billNo;
    }
    TStoredVoidBill readBill(const std::string& aBillNo)
    {
        std::string message;
        const std::optional<TStoredVoidBill> bill = receiptEngine.Read("01", aBillNo, {}, message);
        EXPECT_TRUE(bill) << message;
        return bill.value_or(TStoredVoidBill{});
    }
    int receiptCancels() const
    {
        const std::vector<std::string> calls = script.Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("CASH\tCANCEL", 0) == 0;
        }));
    }
    int receiptApprovals() const
    {
        const std::vector<std::string> calls = script.Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("CASH\tAPPROVE", 0) == 0;
        }));
    }
    int cancelledReceipts(const std::string& aBillNo) const
    {
        return count("SELECT count(*) FROM cash_receipt WHERE cash_yn = '*' AND sale_kind = '*' AND agree_amt = -5000 "
                     "AND bill_no = '" + aBillNo + "'");
    }

    static constexpr const char* kPhone = "01012345678";
    DriverScript script{dir};
    TDriverLoad load = LoadApprovalDriver(POS_APPROVAL_DRIVER_SIM);
    TApprovalChannels channels{*load.Driver, cards.client, cards.journal};
    TVoidEngine receiptEngine{ctx, *data, lookups, channels, cards.journal, questions, "T0001"};
};

TEST_F(VoidReceiptTest, AReceiptIsCancelledWithTheBillOrLeftForAPersonWhenItKeepsFailing)
{
    ASSERT_TRUE(load.Loaded) << load.Message;
    const struct {
        const char* what;
        std::vector<std::string> answers;  // the driver's answers to the receipt's cancellations
        int retries;                       // what the cashier tries again
        int sent;
        std::size_t asked;
        bool cancelled;
    } cases[] = {
        {"answered at once", {}, 0, 1, 0, true},
        {"refused twice, then answered", {"cash refuse 9001 통신 장애", "cash refuse 9001 통신 장애"}, 2, 3, 2, true},
        // The second attempt finds the receipt cancelled by the first.
        {"answer lost, then no such receipt", {"cash uncertain"}, 1, 2, 1, true},
        {"refused until the cashier stops", {"cash refuse 9001 통신 장애", "cash refuse 9001 통신 장애"}, 1, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.Set(std::vector<std::string>(20, "card fail 전용선"));
        const std::string billNo = settleWithReceipt();
        std::vector<std::string> lines(20, "card fail 전용선");
        lines.insert(lines.end(), c.answers.begin(), c.answers.end());
        script.Set(lines);
        questions.retries = c.retries;
        questions.asked.clear();
        const int sentBefore = receiptCancels();
        const TStoredVoidBill bill = readBill(billNo);
        const TVoidResult result = receiptEngine.Run(bill, WholeVoidPlan(bill));
        ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
        EXPECT_EQ(receiptCancels() - sentBefore, c.sent);
        EXPECT_EQ(questions.asked.size(), c.asked);
        EXPECT_EQ(cancelledReceipts(billNo), c.cancelled ? 1 : 0);
        EXPECT_EQ(paid(billNo.c_str()), "0");
        EXPECT_EQ(server.Charged(kCard), 0);
        if (c.cancelled) {
            EXPECT_TRUE(result.forPerson.empty());
        } else {
            ASSERT_EQ(result.forPerson.size(), 1u);
            EXPECT_NE(result.forPerson[0].find("현금영수증"), std::string::npos) << result.forPerson[0];
        }
        EXPECT_EQ(voidEntries(), 0);
    }
}

TEST_F(VoidReceiptTest, AReceiptCancelledForAVoidThatFailedIsReusedNeverIssuedAgain)
{
    ASSERT_TRUE(load.Loaded) << load.Message;
    const std::string billNo = settleWithReceipt();
    const TStoredVoidBill bill = readBill(billNo);
    breakMarks();
    EXPECT_EQ(receiptEngine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::NotStored);
    EXPECT_EQ(receiptCancels(), 1);
    EXPECT_EQ(cancelledReceipts(billNo), 0);
    EXPECT_EQ(voidEntries(), 2);  // the receipt's cancellation and the card's

    const TLeftoverReport report = settleLeftovers();
    EXPECT_EQ(report.reversed, 0);
    EXPECT_EQ(report.kept.size(), 2u);
    EXPECT_EQ(receiptApprovals(), 1);  // the sale's own, no new receipt

    mendMarks();
    ASSERT_EQ(receiptEngine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(receiptCancels(), 1);
    EXPECT_EQ(cancelledReceipts(billNo), 1);
    EXPECT_EQ(voidEntries(), 0);
    EXPECT_TRUE(settleLeftovers().Quiet());
}

}  // namespace
}  // namespace pos::test
