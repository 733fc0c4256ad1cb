// A terminal that modifies the payment of one stored bill, for the
// modification kill test: bill 1 of the kill terminal (outlet 3101, POS
// 01), paid by one card that the card server simulator in the test
// approved, paid instead by another card approved here for that bill. At
// its start it completes the modifications it kept and settles the
// approvals its journal holds, as the terminal does when selling starts;
// then, unless the bill is modified already, it modifies it. It reports on
// stdout:
//   "MODIFIED"  the bill's modification is stored
//   "DONE"      and neither the journal nor the kept modifications hold
//               anything of it
// The test kills it with SIGKILL at a step of the modification and starts
// it again.
//
// Usage: modify_kill_harness <folder> <database> <catalogue> <card server port>
// The server comes from POS_DB_HOST, POS_DB_PORT, POS_DB_USER, POS_DB_PASSWORD.

#include "KillHarnessTerminal.h"

#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/LeftoverApprovals.h"
#include "payment/approval/ZoCard.h"
#include "payment/modify/PayModifyEngine.h"
#include "sales/recording/StoredApprovals.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace pos;

constexpr const char* kNewCard = "5310987654324321";

// A cashier who gives up on anything that goes wrong.
struct NoQuestions final : TVoidQuestions {
    bool RefundFailedCardAsCash(const TVoidCard&, const std::string&, const std::string&) override { return false; }
    bool EasyCheckCancelled(const TVoidPayment&) override { return false; }
    bool RetryCashReceiptCancel(const TVoidCashReceipt&, const std::string&, const std::string&) override
    {
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s folder database catalogue port\n", argv[0]);
        return 2;
    }
    test::KillHarnessTerminal t;
    if (!t.Open(argv[1], argv[2], argv[3])) return 3;
    if (!t.data.ConnectDB(false, false)) return 3;
    t.ctx.gsCashierName = "김하늘";

    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard cardClient(link, clock);
    cardClient.SetHost("127.0.0.1");
    cardClient.SetPort(std::atoi(argv[4]));
    TMissingApprovalDriver noDriver("no driver here: cards go over the dedicated line");
    TApprovalJournal journal(std::string(argv[1]) + "/Approvals");
    if (!journal.Open()) return 4;
    TApprovalChannels channels(noDriver, cardClient, journal);
    TModifyRecords records(std::string(argv[1]) + "/Approvals");
    NoQuestions questions;
    TPayModifyEngine engine(t.ctx, t.store, t.data, t.lookups, t.dialogs, channels, journal, questions, records,
                            "7001001");

    // As selling starts: the kept modifications first, then the leftovers.
    for (const std::string& line : engine.CompletePending()) std::fprintf(stderr, "%s\n", line.c_str());
    TBillStoredApprovals stored(t.data, t.queues);
    TModifyHeldApprovals held(stored, records);
    TChannelReverser reverser(channels, TReversalContext{true, t.ctx.gsToday, false, 0});
    SettleLeftoverApprovals(journal, held, reverser);

    std::string message;
    const std::optional<TModifyBill> bill = engine.Read("0001", message);
    if (!bill && message != kMsgModifyTaken) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 5;
    }
    if (bill) {
        TCardApprovalRequest request;
        request.Today = request.SaleDate = t.ctx.gsToday;
        request.UpjangCode = t.ctx.gsMasterUpjangCode;
        request.PosNo = t.ctx.gsMasterPosNo;
        request.BillNo = 1;
        request.CardData = std::string(kNewCard) + "=2912";
        request.KeyIn = true;
        request.Amount = bill->amount.truncWon();
        request.TerminalID = "7001001";
        const TCardApprovalResult approved = channels.ApproveCard(request);
        if (approved.Outcome != TCardOutcome::Approved) return 6;
        TPayLines lines;
        lines.offeredKinds = {t.ctx.giPayCash, t.ctx.giPayCard};
        TPayCardList card;
        card.CardNo = kNewCard;
        card.VaildThru = "29/12";
        card.HalbuMonth = "0개월";
        card.AgreeNo = approved.AgreeNo;
        card.AgreeDate = approved.AgreeDate;
        card.Amt = bill->amount;
        card.KeyIn = true;
        lines.card.push_back(card);
        lines.due = lines.received = bill->amount;
        const TModifyResult result = engine.Run(*bill, lines);
        if (result.outcome != TModifyOutcome::Modified) {
            std::fprintf(stderr, "%s\n", result.message.c_str());
            return 7;
        }
    }
    std::printf("MODIFIED\n");
    std::fflush(stdout);
    if (!journal.Entries().empty() || !records.Pending().empty()) return 8;
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
