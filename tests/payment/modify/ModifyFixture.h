#pragma once
// The payment modification tests' terminal: the void tests' terminal (bills
// settled on the real server, cards at the card server simulator on
// loopback, the journal on disk) with the approval driver simulator for
// cash receipts, the accounts a bill can be charged to, and the engine.

#include "VoidFixture.h"

#include "payment/modify/PayModifyEngine.h"
#include "payment/voiding/StoredCancellations.h"

#include <gtest/gtest.h>

namespace pos::test {

class ModifyTest : public VoidBillTest {
protected:
    ModifyTest()
    {
        // Cards go past the driver to the card server, as without one.
        script.Set(std::vector<std::string>(40, "card fail 전용선"));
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
        ctx.gsCashierName = "김하늘";
    }

    static TPayLines offering(TTerminalContext& aCtx)
    {
        TPayLines t;
        t.offeredKinds = {aCtx.giPayCash, aCtx.giPayCard, aCtx.giPayRoom, aCtx.giPayLocker, aCtx.giPayGiftCard,
                          aCtx.giPayCredit};
        return t;
    }
    // A card approved for bill aBillNo of the business date (the modified
    // bill's number, as the modification screen asks it); journalled until
    // the bill holding it is stored.
    TPayCardList approveFor(std::int64_t aBillNo, const std::string& aCardNo, std::int64_t aAmount)
    {
        TCardApprovalRequest r;
        r.Today = ctx.gsToday;
        r.SaleDate = ctx.gsSaleDate;
        r.UpjangCode = ctx.gsMasterUpjangCode;
        r.PosNo = ctx.gsMasterPosNo;
        r.BillNo = aBillNo;
        r.CardData = aCardNo + "=2912";
        r.KeyIn = true;
        r.Amount = aAmount;
        const TCardApprovalResult answer = channels.ApproveCard(r);
        EXPECT_EQ(answer.Outcome, TCardOutcome::Approved) << answer.Message;
        TPayCardList line;
        line.CardNo = aCardNo;
        line.VaildThru = "29/12";
        line.HalbuMonth = "0개월";
        line.AgreeNo = answer.AgreeNo;
        line.AgreeDate = answer.AgreeDate;
        line.Amt = Currency(aAmount);
        line.KeyIn = true;
        return line;
    }
    TPayCashList receiptFor(std::int64_t aBillNo, std::int64_t aAmount)
    {
        TCashApprovalRequest r;
        r.SaleDate = ctx.gsSaleDate;
        r.UpjangCode = ctx.gsMasterUpjangCode;
        r.PosNo = ctx.gsMasterPosNo;
        r.BillNo = aBillNo;
        r.Identity = kPhone;
        r.Amount = aAmount;
        const TCashApprovalResult receipt = channels.ApproveCash(r);
        EXPECT_EQ(receipt.Outcome, TCardOutcome::Approved) << receipt.Message;
        TPayCashList line;
        line.ManYNName = "개인";
        line.Amt = line.AgreeAmt = Currency(aAmount);
        line.AgreeNo = receipt.AgreeNo;
        line.AgreeDate = receipt.AgreeDate;
        line.CardNo = line.Track2 = kPhone;
        return line;
    }
    static TPayCashList cashLine(std::int64_t aAmount)
    {
        TPayCashList line;
        line.ManYNName = "현금";
        line.Amt = line.AgreeAmt = Currency(aAmount);
        line.AgreeDate = "20261209";
        return line;
    }
    // Settles the next bill (김치찌개 and 비빔밥, 20,000) with aTenders; the
    // settlement's own journal clean-up follows the commit. Its number.
    std::string settleWith(TPayLines aTenders)
    {
        const std::string billNo = ctx.gsBillNo;
        if (bill.IsFinished()) bill.ClearBill();  // the last bill stays on show until the next one starts
        ringUp("1001");
        ringUp("1002");
        payScreen.tenders = std::move(aTenders);
        EXPECT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
        for (const TJournalEntry& e : cards.journal.Entries()) cards.journal.Remove(e.Id);
        return billNo;
    }
    TModifyBill readForModify(const std::string& aBillNo = "0001")
    {
        std::string message;
        const std::optional<TModifyBill> read = modifier.Read(aBillNo, message);
        EXPECT_TRUE(read) << message;
        return read.value_or(TModifyBill{});
    }
    static TPayLines paying(TPayLines aLines)
    {
        for (const TPayCashList& c : aLines.cash) aLines.received += c.Amt;
        for (const TPayCardList& c : aLines.card) aLines.received += c.Amt;
        for (const TPayRoomList& r : aLines.room) aLines.received += r.Amt;
        for (const TPayLockerList& l : aLines.locker) aLines.received += l.Amt;
        for (const TPayGiftCardList& g : aLines.giftCard) aLines.received += g.Amt;
        for (const TPayCreditList& c : aLines.credit) aLines.received += c.Amt;
        aLines.due = aLines.received;
        return aLines;
    }
    // What the close counts of a bill (its payment rows 'Y' and '*').
    std::string counted(const std::string& aBillNo = "0001") const
    {
        return db.query("SELECT coalesce(sum(amt), 0)::bigint FROM pay WHERE bill_no = '" + aBillNo +
                        "' AND pay_yn IN ('Y', '*')");
    }
    int rows(const std::string& aSql) const { return count(aSql); }
    int receiptCancels() const
    {
        const std::vector<std::string> calls = script.Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("CASH\tCANCEL", 0) == 0;
        }));
    }

    static constexpr const char* kPhone = "01012345678";
    static constexpr const char* kOtherCard = "5310987654324321";
    DriverScript script{dir};
    TDriverLoad load = LoadApprovalDriver(POS_APPROVAL_DRIVER_SIM);
    TApprovalChannels channels{*load.Driver, cards.client, cards.journal};
    TModifyRecords records{dir / "Approvals"};
    TPayModifyEngine modifier{ctx, store, *data, lookups, dialogs, channels, cards.journal, questions, records, "T0001"};
};

}  // namespace pos::test
