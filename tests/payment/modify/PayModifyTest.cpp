// Payment modifications of bills settled on the real server: the old
// tender cancelled at the card server simulator or through the approval
// driver simulator, the new one recorded under the modified bill, and the
// card company's ledger, the journal and the stored rows compared after.

#include "ModifyFixture.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Every way the daily counter case goes: the bill keeps its sale rows, its
// old payment rows take the modified mark, and the rows the close counts
// add up to the bill again with the new tender. The old tender is undone
// exactly once (a card cancelled once, a receipt once, a room or locker
// charge netted, a voucher given back), the new approvals are the bill's
// and leave the journal, and the bill can be neither modified nor voided
// again.
TEST_F(ModifyTest, TheOldTenderIsUndoneOnceAndTheNewOneStoredUnderTheBill)
{
    ASSERT_TRUE(load.Loaded) << load.Message;
    struct Case {
        const char* what;
        std::function<TPayLines(std::int64_t)> old;  // how the bill was paid
        std::function<TPayLines(std::int64_t)> now;  // what the guest pays instead, approved for the bill
        int cardCancels, receiptCancels, approvals;   // at the card company, for the modification
        // The old tender's own rows, netted: a statement over bill $ giving "0".
        const char* undone;
    };
    const auto paidBy = [&](const std::function<void(TPayLines&)>& aAdd) {
        TPayLines t = offering(ctx);
        aAdd(t);
        return paying(t);
    };
    const Case cases[] = {
        {"cash with change to card",
         [&](std::int64_t) {
             TPayLines t = offering(ctx);
             t.cash.push_back(cashLine(30000));
             t.received = Currency(30000);
             return t;
         },
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kCard, 20000)); }); },
         0, 0, 1, "SELECT 0"},
        {"card to cash",
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kCard, 20000)); }); },
         [&](std::int64_t) { return paidBy([&](TPayLines& t) { t.cash.push_back(cashLine(20000)); }); }, 1, 0, 0,
         "SELECT sum(CASE card_yn WHEN '*' THEN -amt ELSE amt END)::bigint FROM card_approval "
         "WHERE bill_no = '$' AND card_no_masked LIKE '941012%'"},
        {"card to another card",
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kCard, 20000)); }); },
         [&](std::int64_t b) {
             return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kOtherCard, 20000)); });
         },
         1, 0, 1,
         "SELECT sum(CASE card_yn WHEN '*' THEN -amt ELSE amt END)::bigint FROM card_approval "
         "WHERE bill_no = '$' AND card_no_masked LIKE '941012%'"},
        {"cash with a cash receipt to card",
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.cash.push_back(receiptFor(b, 20000)); }); },
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kCard, 20000)); }); },
         0, 1, 1, "SELECT sum(agree_amt)::bigint FROM cash_receipt WHERE bill_no = '$'"},
        {"room charge to cash with a cash receipt",
         [&](std::int64_t) {
             return paidBy([&](TPayLines& t) {
                 t.room.push_back({"01201", "1012345600", "한서윤", "한서윤", "", "", Currency(20000), "2001", "R1", 1});
             });
         },
         [&](std::int64_t b) { return paidBy([&](TPayLines& t) { t.cash.push_back(receiptFor(b, 20000)); }); }, 0, 0,
         0, "SELECT sum(amount)::bigint FROM room_charge WHERE bill_no = '$'"},
        {"locker charge to a gift voucher and cash",
         [&](std::int64_t) {
             return paidBy([&](TPayLines& t) { t.locker.push_back({"0412", "", "도민재", "06:40", "", Currency(20000), 2}); });
         },
         [&](std::int64_t) {
             return paidBy([&](TPayLines& t) {
                 t.giftCard.push_back({"1010001", "상품권", Currency(10000), Currency(1), Currency(10000)});
                 t.cash.push_back(cashLine(10000));
             });
         },
         0, 0, 0, "SELECT sum(amt)::bigint FROM locker_charge WHERE bill_no = '$'"},
        {"gift voucher to card",
         [&](std::int64_t) {
             return paidBy([&](TPayLines& t) {
                 t.giftCard.push_back({"1010002", "상품권", Currency(20000), Currency(1), Currency(20000)});
             });
         },
         [&](std::int64_t b) {
             return paidBy([&](TPayLines& t) { t.card.push_back(approveFor(b, kOtherCard, 20000)); });
         },
         0, 0, 1, "SELECT sum(amt)::bigint FROM gift_card_use WHERE bill_no = '$' AND gift_card_no = '1010002'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t number = ctx.giBillNo;
        const std::string billNo = settleWith(c.old(number));
        const int approvedBefore = approvals(), cancelledBefore = cancels(), receiptsBefore = receiptCancels();
        const TModifyBill bill = readForModify(billNo);
        EXPECT_EQ(bill.amount, Currency(20000));
        const TPayLines now = c.now(number);
        const int approvedOnScreen = approvals() - approvedBefore;
        const TModifyResult result = modifier.Run(bill, now);
        ASSERT_EQ(result.outcome, TModifyOutcome::Modified) << result.message;

        EXPECT_EQ(approvedOnScreen, c.approvals);
        EXPECT_EQ(approvals() - approvedBefore, c.approvals);  // nothing approved by the run itself
        EXPECT_EQ(cancels() - cancelledBefore, c.cardCancels);
        EXPECT_EQ(receiptCancels() - receiptsBefore, c.receiptCancels);
        EXPECT_EQ(counted(billNo), "20000");
        const std::string where = "bill_no = '" + billNo + "'";
        EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE " + where + " AND pay_yn = 'N'"),
                  static_cast<int>(bill.payments.size()));
        EXPECT_EQ(rows("SELECT count(*) FROM sale WHERE " + where + " AND sale_yn = 'Y'"), 2);
        std::string undone = c.undone;
        if (const std::size_t at = undone.find('$'); at != std::string::npos) undone.replace(at, 1, billNo);
        EXPECT_EQ(db.query(undone), "0");
        EXPECT_EQ(rows("SELECT count(*) FROM card_approval WHERE " + where + " AND card_yn = '*'"), c.cardCancels);
        EXPECT_TRUE(cards.journal.Entries().empty());
        EXPECT_TRUE(records.Pending().empty());

        std::string message;
        EXPECT_FALSE(modifier.Read(billNo, message));
        EXPECT_EQ(message, kMsgModifyTaken);
        const std::optional<TStoredVoidBill> voidBill = engine.Read("01", billNo, {}, message);
        ASSERT_TRUE(voidBill) << message;
        const TVoidResult voided = engine.Run(*voidBill, WholeVoidPlan(*voidBill));
        EXPECT_EQ(voided.outcome, TVoidOutcome::Refused);
        EXPECT_EQ(voided.message, kMsgVoidModified);
        EXPECT_EQ(counted(billNo), "20000");
    }
    // One bill identity and one date: no payment row of any bill but the
    // settled ones, all under the business date.
    EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE sale_date <> '20261209'"), 0);
    EXPECT_EQ(rows("SELECT count(DISTINCT bill_no) FROM pay"), 7);
}

// A prepaid credit payment changed to cash: the balance is given back once,
// by the server from the marked row (the terminal books nothing itself).
TEST_F(ModifyTest, APrepaidCreditIsBookedBackOnceByTheServer)
{
    TPayLines old = offering(ctx);
    TPayCreditList credit;
    credit.MemberNo = "0012345678";
    credit.CustName = "청솔건설";
    credit.Amt = Currency(20000);
    credit.PrepayAmt = credit.RemainAmt = Currency(500000);
    old.credit.push_back(credit);
    old.received = Currency(20000);
    settleWith(old);
    ASSERT_EQ(db.query("SELECT sum(amount)::bigint FROM credit_prepay_use"), "20000");
    TPayLines now = offering(ctx);
    now.cash.push_back(cashLine(20000));
    const TModifyResult result = modifier.Run(readForModify(), paying(now));
    ASSERT_EQ(result.outcome, TModifyOutcome::Modified) << result.message;
    EXPECT_EQ(db.query("SELECT sum(amount)::bigint || ' ' || count(*) FROM credit_prepay_use"), "0 2");
    EXPECT_EQ(counted(), "20000");
}

// A group bill owes its group every payment row: the old rows' account
// rows take the modified mark with them, and the new payment gets its own
// under the bill's event and group, as read with the bill.
TEST_F(ModifyTest, AGroupBillsAccountFollowsItsPayment)
{
    TPayLines old = offering(ctx);
    old.cash.push_back(cashLine(20000));
    old.received = Currency(20000);
    const std::string billNo = settleWith(old);
    db.query("INSERT INTO event_account (event_no, sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, "
             "group_no, amt, emp_no, ip) VALUES ('E2026-12', '20261209', '3101', '01', '" + billNo +
             "', 'Y', '110', 1, 'G-17', 20000, '1001', '10.0.0.7')");
    const TModifyBill bill = readForModify(billNo);
    EXPECT_EQ(bill.eventNo, "E2026-12");
    EXPECT_EQ(bill.eventMemberNo, "G-17");
    TPayLines now = offering(ctx);
    now.card.push_back(approveFor(BillNumberOf(billNo), kCard, 20000));
    ASSERT_EQ(modifier.Run(bill, paying(now)).outcome, TModifyOutcome::Modified);
    EXPECT_EQ(db.query("SELECT string_agg(pay_yn || ' ' || pay_code || ' ' || event_no || ' ' || group_no || ' ' || "
                       "amt::bigint, ', ' ORDER BY pay_yn, pay_code) FROM event_account"),
              "N 110 E2026-12 G-17 20000, Y 120 E2026-12 G-17 20000");
}

// The bill checks, each with its own message: a bill voided or modified
// before, another cashier's (or none), one paid with two tenders, one sold
// at 0, a return. A cash bill with change is one tender (two rows) whose
// amount is what was kept: tendered less change.
TEST_F(ModifyTest, TheBillChecksSayWhyABillCannotBeModified)
{
    TPayLines old = offering(ctx);
    old.cash.push_back(cashLine(50000));
    old.received = Currency(50000);
    settleWith(old);  // bill 0001, change 30,000
    ringUp("1001");
    payScreen.tenders = offering(ctx);
    payScreen.card(Currency(4000), kCard, approve(kCard, 4000));
    payScreen.cash(Currency(5000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);  // bill 0002: card and cash
    const auto copyBill = [&](const char* aTo, const char* aSaleChange, const char* aPayChange) {
        db.query(std::string("INSERT INTO sale SELECT (jsonb_populate_record(s, jsonb_build_object('bill_no', '") + aTo +
                 "'" + aSaleChange + "))).* FROM sale s WHERE bill_no = '0001'");
        db.query(std::string("INSERT INTO pay SELECT (jsonb_populate_record(p, jsonb_build_object('bill_no', '") + aTo +
                 "'" + aPayChange + "))).* FROM pay p WHERE bill_no = '0001'");
    };
    copyBill("0003", "", ", 'emp_no', '1002'");                         // another cashier's
    copyBill("0004", ", 'sale_amt', 0", ", 'amt', 0");                  // sold at 0 (COMP)
    copyBill("0005", ", 'sale_qty', -1", ", 'amt', -p.amt");            // a return
    copyBill("0006", ", 'sale_yn', '*'", "");                           // voided
    copyBill("0007", "", ", 'pay_yn', 'N'");                            // modified

    std::string message;
    const std::optional<TModifyBill> cash = modifier.Read("1", message);
    ASSERT_TRUE(cash) << message;
    EXPECT_EQ(cash->amount, Currency(20000));
    EXPECT_EQ(cash->billNo, "0001");
    const struct {
        const char* bill;
        std::string message;
    } refused[] = {
        {"0002", kMsgModifyMultiTender},
        {"0003", ModifyNotOwnBillMessage("김하늘")},
        {"0009", ModifyNotOwnBillMessage("김하늘")},
        {"0004", kMsgModifyComp},
        {"0005", kMsgModifyReturn},
        {"0006", kMsgModifyTaken},
        {"0007", kMsgModifyTaken},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.bill);
        EXPECT_FALSE(modifier.Read(r.bill, message));
        EXPECT_EQ(message, r.message);
    }
}

// Refused before anything is sent or written: during a pre-sale, once the
// POS is closed, when the new lines do not pay the bill exactly, and when
// the old account can no longer take its reversal.
TEST_F(ModifyTest, ARunIsRefusedBeforeAnythingIsUndone)
{
    TPayLines old = offering(ctx);
    old.card.push_back(approveFor(ctx.giBillNo, kCard, 20000));
    old.received = Currency(20000);
    settleWith(old);
    const TModifyBill bill = readForModify();
    TPayLines cash = offering(ctx);
    cash.cash.push_back(cashLine(20000));
    TPayLines tooMuch = offering(ctx);
    tooMuch.cash.push_back(cashLine(25000));
    const int cancelled = cancels();

    ctx.gbPreSale = true;
    EXPECT_EQ(modifier.Run(bill, paying(cash)).message, kMsgModifyPreSale);
    ctx.gbPreSale = false;
    EXPECT_EQ(modifier.Run(bill, paying(tooMuch)).message, kMsgModifyUnbalanced);
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no, close_no, emp_no) "
             "VALUES ('20261209', '3101', '01', 1, '1001')");
    EXPECT_EQ(modifier.Run(bill, paying(cash)).message, kMsgModifyClosed);
    EXPECT_EQ(cancels(), cancelled);
    EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn <> 'Y'"), 0);
}

// Of two terminals modifying one bill, the one that comes second finds it
// modified (it waited for the first's lock) and sends nothing.
TEST_F(ModifyTest, TheSecondOfTwoModificationsFindsTheBillModified)
{
    TPayLines old = offering(ctx);
    old.card.push_back(approveFor(ctx.giBillNo, kCard, 20000));
    old.received = Currency(20000);
    settleWith(old);
    const TModifyBill bill = readForModify();
    TPayLines cash = offering(ctx);
    cash.cash.push_back(cashLine(20000));
    ASSERT_EQ(modifier.Run(bill, paying(cash)).outcome, TModifyOutcome::Modified);
    const TModifyResult second = modifier.Run(bill, paying(cash));
    EXPECT_EQ(second.outcome, TModifyOutcome::Refused);
    EXPECT_EQ(second.message, kMsgModifyTaken);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(counted(), "20000");
}

}  // namespace
}  // namespace pos::test
