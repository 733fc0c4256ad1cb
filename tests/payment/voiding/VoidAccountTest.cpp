// Voids of bills paid on account (hotel room, golf locker, gift voucher,
// prepaid house credit, group contract) on the real server: the accounts
// asked again before anything is undone, their reversal rows, and a failing
// statement at each of them.

#include "VoidFixture.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// The account tenders of a voided bill, given back as the sale took them:
// the room charge, the locker charge, the gift voucher and the prepaid
// credit each net to nothing afterwards, the credit balance booked back
// once (by the server, from the reversal payment row), and a group bill's
// account rows too. An account that can no longer take the reversal (the
// guest checked out, the round settled, the customer stopped) refuses the
// void before anything is written.
class VoidAccountTest : public VoidBillTest {
protected:
    VoidAccountTest()
    {
        db.query("INSERT INTO hotel_room (hotel_upjang_code, room_no) VALUES ('2001', '01201')");
        db.query("INSERT INTO hotel_charge_upjang VALUES ('3101', '2001', 0)");
        db.query("INSERT INTO hotel_stay (hotel_upjang_code, rsv_no, manage_no, room_no, arrival_date, "
                 "departure_date, check_in_date, check_out_date, member_no, member_name, come_name, guest_type, "
                 "post_charge_yn) VALUES ('2001', 'R1', 1, '01201', '20261208', '20261211', '20261208', NULL, "
                 "'1012345600', '한서윤', '한서윤', '010', 'Y')");
        db.query("INSERT INTO golf_locker_visit (sale_date, locker_no, seq, member_no, come_name, come_time, "
                 "settled_yn) VALUES ('20261209', '0412', 2, '', '도민재', '06:40', 'N')");
        db.query("INSERT INTO credit_customer (member_no, cust_no, cust_name, remark, prepay_amt, prepay_only_yn, "
                 "contract_from, contract_to) VALUES ('0012345678', 'CR-0031', '청솔건설', '', 500000, 'Y', "
                 "'20260101', '20261231')");
    }
    // Bill 0001 (20,000): room 5,000, locker 4,000, voucher 3,000, prepaid credit 8,000.
    void settleOnAccounts()
    {
        ringUp("1001");
        ringUp("1002");
        TPayLines& t = payScreen.tenders;
        t.offeredKinds = {ctx.giPayCash, ctx.giPayRoom, ctx.giPayLocker, ctx.giPayGiftCard, ctx.giPayCredit};
        t.room.push_back({"01201", "1012345600", "한서윤", "한서윤", "", "", Currency(5000), "2001", "R1", 1});
        t.locker.push_back({"0412", "", "도민재", "06:40", "", Currency(4000), 2});
        t.giftCard.push_back({"1010001", "상품권", Currency(3000), Currency(1), Currency(3000)});
        TPayCreditList credit;
        credit.MemberNo = "0012345678";
        credit.CustName = "청솔건설";
        credit.Amt = Currency(8000);
        credit.PrepayAmt = credit.RemainAmt = Currency(500000);
        t.credit.push_back(credit);
        t.received = Currency(20000);
        ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    }
    std::string net(const char* aSql) const { return db.query(aSql); }
};

TEST_F(VoidAccountTest, EveryAccountIsGivenBackAsItWasTaken)
{
    settleOnAccounts();
    ASSERT_EQ(net("SELECT sum(amount)::bigint FROM room_charge"), "5000");
    ASSERT_EQ(net("SELECT sum(amount)::bigint FROM credit_prepay_use"), "8000");
    const TStoredVoidBill bill = read();
    ASSERT_EQ(bill.payments.size(), 4u);
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(net("SELECT sum(amount)::bigint || ' ' || count(*) FROM room_charge WHERE pos_no = '01' "
                  "AND bill_no = '0001' AND rsv_no = 'R1'"),
              "0 2");
    EXPECT_EQ(net("SELECT sum(amt)::bigint || ' ' || string_agg(charge_yn || charge_kind, ',' ORDER BY charge_yn) "
                  "FROM locker_charge WHERE locker_no = '0412' AND visit_seq = 2"),
              "0 N1,Y1");
    EXPECT_EQ(net("SELECT sum(amt)::bigint || ' ' || count(*) FROM gift_card_use WHERE gift_card_no = '1010001'"),
              "0 2");
    // Booked back once: the sale's use and the void's return.
    EXPECT_EQ(net("SELECT sum(amount)::bigint || ' ' || count(*) FROM credit_prepay_use"), "0 2");
    EXPECT_EQ(markedLines(), 2);
}

TEST_F(VoidAccountTest, AnAccountThatCanNoLongerTakeItBackRefusesTheVoidFirst)
{
    settleOnAccounts();
    const struct {
        const char* what;
        const char* breakIt;
        const char* mendIt;
        std::int64_t TTerminalContext::*kind;
    } cases[] = {
        {"the guest checked out", "UPDATE hotel_stay SET check_out_date = '20261209'",
         "UPDATE hotel_stay SET check_out_date = NULL", &TTerminalContext::giPayRoom},
        {"the round was settled", "UPDATE golf_locker_visit SET settled_yn = 'Y'",
         "UPDATE golf_locker_visit SET settled_yn = 'N'", &TTerminalContext::giPayLocker},
        {"the credit customer was stopped", "UPDATE credit_customer SET stop_yn = 'Y'",
         "UPDATE credit_customer SET stop_yn = 'N'", &TTerminalContext::giPayCredit},
    };
    const TStoredVoidBill bill = read();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.query(c.breakIt);
        const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
        EXPECT_EQ(result.outcome, TVoidOutcome::Refused);
        EXPECT_EQ(result.selectKind, ctx.*c.kind);
        EXPECT_EQ(payTotal(), "20000");
        EXPECT_EQ(net("SELECT count(*) FROM room_charge"), "1");
        EXPECT_EQ(markedLines(), 0);
        db.query(c.mendIt);
    }
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
}

// A statement of the accounts' reversal fails on the server: nothing of the
// void is stored (every account stands as the sale left it), and the void
// run again once the server takes the rows gives everything back once.
TEST_F(VoidAccountTest, AFailingAccountRowLeavesEveryAccountAsItWas)
{
    settleOnAccounts();
    const struct {
        const char* what;
        const char* table;
        const char* when;
    } cases[] = {
        {"the room charge", "room_charge", "NEW.amount < 0"},
        {"the locker charge", "locker_charge", "NEW.charge_yn = 'N'"},
        {"the voucher", "gift_card_use", "NEW.use_yn = 'N'"},
        {"the credit balance", "credit_prepay_use", "NEW.sale_yn = 'N'"},
    };
    const TStoredVoidBill bill = read();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.query(std::string("CREATE FUNCTION no_reversal() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF ") + c.when +
                 " THEN RAISE EXCEPTION 'reversal refused'; END IF; RETURN NEW; END $$");
        db.query(std::string("CREATE TRIGGER no_reversal BEFORE INSERT ON ") + c.table +
                 " FOR EACH ROW EXECUTE FUNCTION no_reversal()");
        EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::NotStored);
        EXPECT_FALSE(data->InTransaction());
        EXPECT_EQ(payTotal(), "20000");
        EXPECT_EQ(markedLines(), 0);
        EXPECT_EQ(net("SELECT sum(amount)::bigint || ' ' || count(*) FROM room_charge"), "5000 1");
        EXPECT_EQ(net("SELECT sum(amt)::bigint || ' ' || count(*) FROM locker_charge"), "4000 1");
        EXPECT_EQ(net("SELECT sum(amt)::bigint || ' ' || count(*) FROM gift_card_use"), "3000 1");
        EXPECT_EQ(net("SELECT sum(amount)::bigint || ' ' || count(*) FROM credit_prepay_use"), "8000 1");
        db.query(std::string("DROP TRIGGER no_reversal ON ") + c.table);
        db.query("DROP FUNCTION no_reversal()");
    }
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(net("SELECT sum(amount)::bigint FROM room_charge"), "0");
    EXPECT_EQ(net("SELECT sum(amount)::bigint || ' ' || count(*) FROM credit_prepay_use"), "0 2");
}

}  // namespace
}  // namespace pos::test
