#pragma once
// The void tests' terminal: bills settled on the real server of scripts/db,
// their card approvals made at the card server simulator on loopback, the
// approval journal on disk, and a cashier whose answers each test sets.

#include "ApprovalTestSupport.h"
#include "CardServerSim.h"
#include "LoopbackProxy.h"
#include "SettlementFixture.h"

#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/LeftoverApprovals.h"
#include "payment/approval/ZoCard.h"
#include "payment/voiding/VoidBill.h"
#include "payment/voiding/VoidChoice.h"
#include "sales/recording/StoredApprovals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace pos::test {

struct Questions final : TVoidQuestions {
    bool RefundFailedCardAsCash(const TVoidCard& aCard, const std::string& aCode, const std::string&) override
    {
        asked.push_back(aCard.agreeNo + " " + aCode);
        return refundAsCash;
    }
    bool EasyCheckCancelled(const TVoidPayment&) override
    {
        if (whileLocked) whileLocked();
        return true;
    }
    bool RetryCashReceiptCancel(const TVoidCashReceipt& aReceipt, const std::string& aCode, const std::string&) override
    {
        asked.push_back(aReceipt.agreeNo + " " + aCode);
        return retries-- > 0;
    }
    int retries = 0;  // receipt cancellations the cashier tries again before stopping
    bool refundAsCash = false;
    std::vector<std::string> asked;
    std::function<void()> whileLocked;  // runs while the void holds the bill's lock
};

// One terminal's card side: its card client on loopback, its journal.
struct CardSide {
    CardSide(std::uint16_t aPort, const std::filesystem::path& aFolder) : journal(aFolder)
    {
        client.SetHost("127.0.0.1");
        client.SetPort(aPort);
        EXPECT_TRUE(journal.Open());
    }
    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard client{link, clock};
    TMissingApprovalDriver noDriver{"cards go over the dedicated line"};
    TApprovalJournal journal;
    TApprovalChannels channels{noDriver, client, journal};
};

class VoidBillTest : public SettlementFixture {
protected:
    VoidBillTest()
    {
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
    }

    // A card approved at the simulator for the bill being settled; its
    // journal entry goes as the bill is stored (the settlement's own
    // clean-up, done here by hand).
    std::string approve(const std::string& aCardNo, std::int64_t aAmount)
    {
        TCardApprovalRequest r;
        r.Today = r.SaleDate = ctx.gsToday;
        r.UpjangCode = ctx.gsMasterUpjangCode;
        r.PosNo = ctx.gsMasterPosNo;
        r.BillNo = ctx.giBillNo;
        r.CardData = aCardNo + "=2912";
        r.KeyIn = true;
        r.Amount = aAmount;
        const TCardApprovalResult answer = cards.channels.ApproveCard(r);
        EXPECT_EQ(answer.Outcome, TCardOutcome::Approved) << answer.Message;
        cards.journal.Remove(answer.JournalId);
        return answer.AgreeNo;
    }
    // Bill 0001: 김치찌개 and 비빔밥 (20,000) paid by card 15,000 and cash 5,000.
    void settleCardAndCash()
    {
        ringUp("1001");
        ringUp("1002");
        payScreen.card(Currency(15000), kCard, approve(kCard, 15000));
        payScreen.cash(Currency(5000));
        ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    }
    TStoredVoidBill read(const std::vector<int>& aSeqs = {})
    {
        std::string message;
        const std::optional<TStoredVoidBill> bill = engine.Read("01", "0001", aSeqs, message);
        EXPECT_TRUE(bill) << message;
        return bill.value_or(TStoredVoidBill{});
    }
    int cancels() const
    {
        const auto ledger = server.Ledger();
        return static_cast<int>(std::count_if(ledger.begin(), ledger.end(),
                                              [](const sim::TLedgerLine& l) { return l.Action == "CANCEL"; }));
    }
    int approvals() const
    {
        const auto ledger = server.Ledger();
        return static_cast<int>(std::count_if(ledger.begin(), ledger.end(),
                                              [](const sim::TLedgerLine& l) { return l.Action == "APPROVE"; }));
    }
    int voidEntries() const
    {
        const auto entries = cards.journal.Entries();
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const TJournalEntry& e) { return e.VoidOfBill; }));
    }
    // What the server holds of bill 0001 now.
    std::string payTotal() const { return paid("0001"); }
    int markedLines() const { return count("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = '*'"); }
    int cancelRows() const
    {
        return count("SELECT count(*) FROM card_approval WHERE bill_no = '0001' AND card_yn = '*' AND agree_yn = 'N'");
    }
    TLeftoverReport settleLeftovers()
    {
        TBillStoredApprovals stored(*data, queues);
        TChannelReverser reverser(cards.channels, TReversalContext{true, ctx.gsToday, false, 0});
        return SettleLeftoverApprovals(cards.journal, stored, reverser);
    }
    // The void's marks fail on the server (a statement that fails after the
    // card was cancelled), until lifted.
    void breakMarks()
    {
        db.query("CREATE FUNCTION no_marks() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'marks refused'; END $$");
        db.query("CREATE TRIGGER no_marks BEFORE UPDATE ON sale FOR EACH ROW EXECUTE FUNCTION no_marks()");
    }
    void mendMarks() { db.query("DROP TRIGGER no_marks ON sale"); }

    static constexpr const char* kCard = "9410123456781234";
    sim::TCardServerSim server;
    static std::uint16_t listening(sim::TCardServerSim& aServer)
    {
        EXPECT_TRUE(aServer.Listen());
        return aServer.Port();
    }
    CardSide cards{listening(server), dir / "Approvals"};
    Questions questions;
    TVoidEngine engine{ctx, *data, lookups, cards.channels, cards.journal, questions, "T0001"};
};

}  // namespace pos::test
