// A terminal that voids one stored bill, for the void kill test: bill 1 of
// the kill terminal (outlet 3101, POS 01), paid by one card that the card
// server simulator in the test approved. At its start it settles the
// approvals its journal holds, as the terminal does when selling starts;
// then it voids the whole bill. It reports on stdout:
//   "VOIDED"  the void is stored
//   "DONE"    and no cancellation of it is left in the journal
// The test kills it with SIGKILL between the card's cancellation and the
// void's commit, and starts it again.
//
// Usage: void_kill_harness <folder> <database> <catalogue> <card server port>
// The server comes from POS_DB_HOST, POS_DB_PORT, POS_DB_USER, POS_DB_PASSWORD.

#include "KillHarnessTerminal.h"

#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/LeftoverApprovals.h"
#include "payment/approval/ZoCard.h"
#include "payment/voiding/VoidBill.h"
#include "sales/recording/StoredApprovals.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace pos;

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

    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard cardClient(link, clock);
    cardClient.SetHost("127.0.0.1");
    cardClient.SetPort(std::atoi(argv[4]));
    TMissingApprovalDriver noDriver("no driver here: cards go over the dedicated line");
    TApprovalJournal journal(std::string(argv[1]) + "/Approvals");
    if (!journal.Open()) return 4;
    TApprovalChannels channels(noDriver, cardClient, journal);
    TBillStoredApprovals stored(t.data, t.queues);
    TChannelReverser reverser(channels, TReversalContext{true, t.ctx.gsToday, false, 0});
    SettleLeftoverApprovals(journal, stored, reverser);

    NoQuestions questions;
    TVoidEngine engine(t.ctx, t.data, t.lookups, channels, journal, questions, "7001001");
    std::string message;
    const std::optional<TStoredVoidBill> bill = engine.Read("01", "0001", {}, message);
    if (!bill) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 5;
    }
    const TVoidResult result = engine.Run(*bill, WholeVoidPlan(*bill));
    if (result.outcome != TVoidOutcome::Voided) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 6;
    }
    std::printf("VOIDED\n");
    std::fflush(stdout);
    for (const TJournalEntry& e : journal.Entries())
        if (e.VoidOfBill) return 7;
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
