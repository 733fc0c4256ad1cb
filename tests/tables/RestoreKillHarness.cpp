// A terminal that restores bill 1 of the kill terminal (outlet 3101, POS 01)
// onto table 7, for the restore kill test: the bill was paid by one card
// that the card server simulator in the test approved. At its start it
// settles the approvals its journal holds, as the terminal does when
// selling starts; then it opens the restore on table 7 and enters the
// bill's number, the void run by the void engine. It reports on stdout:
//   "VOIDED"    the restore voided the bill (it was not voided yet)
//   "RESTORED"  the bill's lines are back on the table
// and exits 5 when the table has nothing to restore. The test kills it
// with SIGKILL after the void has committed, and starts it again.
//
// Usage: restore_kill_harness <folder> <database> <catalogue> <card server port>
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
#include "payment/voiding/VoidChoice.h"
#include "sales/commands/VoidFollowUp.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/recording/StoredApprovals.h"
#include "sales/reprint/ReprintReceipt.h"
#include "tables/OrderRestore.h"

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

// The void screen with every payment given back.
struct WholeVoidScreen final : TVoidScreen {
    explicit WholeVoidScreen(TVoidEngine& aEngine) : engine(aEngine) {}
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override
    {
        std::string message;
        const std::optional<TStoredVoidBill> bill = engine.Read(aChoice, message);
        if (!bill) return {TVoidOutcome::Refused, message, {}};
        const TVoidResult result = engine.Run(*bill, WholeVoidPlan(*bill), aRemarks);
        if (result.outcome == TVoidOutcome::Voided) {
            std::printf("VOIDED\n");
            std::fflush(stdout);
        }
        return result;
    }
    TVoidEngine& engine;
};

// No printer here: the void receipt is counted as not printed.
struct NoReceipt final : TReprinter {
    TReprintResult Reprint(const TReprintRequest&) override { return {}; }
};

struct ShutDrawer final : TPrintDevices {
    TPrinters Printers() const override { return {}; }
    void PrintReceipt(int, const std::string&, bool, Done aDone) override { aDone(false); }
    void PrintTickets(Done aDone) override { aDone(false); }
    void OpenCashDrawer(Done aDone) override { aDone(false); }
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
    WholeVoidScreen voidScreen(engine);
    TDbOrderRestore server(t.ctx, t.data);
    NoReceipt receipts;
    ShutDrawer drawer;
    TVoidFollowUp followUp(t.ctx, t.dialogs, receipts, drawer, t.numbers);
    TOrderRestoreModel model(server, voidScreen, followUp, t.dialogs, 7);
    if (!model.Open()) return 5;
    if (!model.Enter("1") || !model.Restored()) {
        for (const auto& box : t.dialogs.shown) std::fprintf(stderr, "%s\n", box.text.c_str());
        return 6;
    }
    std::printf("RESTORED\n");
    std::fflush(stdout);
    return 0;
}
