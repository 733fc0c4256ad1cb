#include "sales/printing/DeviceBillPrinter.h"

#include "core/DateHelpers.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "devices/TicketJobs.h"
#include "sales/printing/BillPlan.h"
#include "sales/receipt/OrderBill.h"

#include <memory>

namespace pos {

std::string AskPrintPendingTickets(int aCount)
{
    return "인쇄하지 못한 티켓이 " + std::to_string(aCount) + "장 있습니다. 지금 인쇄하시겠습니까?";
}

namespace {

// The answers of one plan's printers. The printers answer later, each in
// its own time; the report waits for the last of them.
class TPlanAnswers : public std::enable_shared_from_this<TPlanAnswers> {
public:
    TPlanAnswers(TPrintDevices& aDevices, TTicketJobList& aTickets, DialogService& aDialogs, TPlanKind aKind,
                 std::size_t aJobs, TPlanAnswered aAnswered)
        : devices_(aDevices), tickets_(aTickets), dialogs_(aDialogs), kind_(aKind), printed_(aJobs, true),
          answered_(std::move(aAnswered))
    {
    }

    // Job aJob asked a printer: its answer is awaited before the report.
    TPrintDevices::Done Await(bool aReceipt, std::size_t aJob)
    {
        ++waiting_;
        return [self = shared_from_this(), aReceipt, aJob](bool aOk) {
            if (aReceipt && !aOk) self->receiptFailed_ = true;
            if (aReceipt && aJob < self->printed_.size()) self->printed_[aJob] = aOk;
            self->Answered();
        };
    }
    // Job aJob queued or printed tickets: it printed when no ticket is left
    // pending at the end.
    void TicketJob(std::size_t aJob, bool aPrints)
    {
        ticketJobs_.push_back(aJob);
        if (aPrints) ticketsAsked_ = true;
    }

    // The plan itself counts as one answer, given when all of it was handed
    // to the printers, so an answer that comes at once cannot report early.
    void Answered()
    {
        if (--waiting_ == 0) report();
    }

private:
    void report()
    {
        // Tickets left on the list did not print, whatever the drivers
        // answered (printer 2's answer is not passed on).
        const int pending = ticketsAsked_ ? tickets_.GetTicketCount() : 0;
        std::string notPrinted;
        if (receiptFailed_) notPrinted = kind_ == TPlanKind::Bill ? kMsgReceiptNotPrinted : kMsgReportNotPrinted;
        receiptFailed_ = false;
        if (pending == 0) {
            if (!notPrinted.empty()) dialogs_.MsgBox(notPrinted);
            finish(pending);
            return;
        }
        if (!notPrinted.empty()) notPrinted += "\r";
        if (!dialogs_.AskBox(notPrinted + AskPrintPendingTickets(pending))) {
            finish(pending);
            return;
        }
        waiting_ = 1;
        devices_.PrintTickets(Await(false, printed_.size()));
        Answered();
    }

    void finish(int aPending)
    {
        for (const std::size_t job : ticketJobs_) printed_[job] = aPending == 0;
        answered_(printed_);
    }

    TPrintDevices& devices_;
    TTicketJobList& tickets_;
    DialogService& dialogs_;
    TPlanKind kind_;
    int waiting_ = 1;
    bool receiptFailed_ = false;
    bool ticketsAsked_ = false;
    TPlanPrinted printed_;
    std::vector<std::size_t> ticketJobs_;
    TPlanAnswered answered_;
};

}  // namespace

void RunPrintPlan(const TPrintPlan& aPlan, const TTerminalContext& aContext, TPrintDevices& aDevices,
                  TTicketJobList& aTickets, DialogService& aDialogs, TPlanKind aKind)
{
    // Nobody waits for the outcome: the cashier has heard of it.
    RunPrintPlan(aPlan, aContext, aDevices, aTickets, aDialogs, aKind, [](const TPlanPrinted&) {});
}

void RunPrintPlan(const TPrintPlan& aPlan, const TTerminalContext& aContext, TPrintDevices& aDevices,
                  TTicketJobList& aTickets, DialogService& aDialogs, TPlanKind aKind, TPlanAnswered aAnswered)
{
    // The bill is stored whatever prints: a printer that fails has shown its
    // own message, the rest of the plan goes on, and the cashier hears at the
    // end what is missing.
    const auto answers =
        std::make_shared<TPlanAnswers>(aDevices, aTickets, aDialogs, aKind, aPlan.size(), std::move(aAnswered));
    for (std::size_t i = 0; i < aPlan.size(); ++i) {
        const TPrintJob& job = aPlan[i];
        switch (job.step) {
        case TPrintStep::Receipt:
            aDevices.PrintReceipt(job.printer, job.text, job.guestPaper, answers->Await(true, i));
            break;
        case TPrintStep::ListTicket:
            answers->TicketJob(i, false);
            aTickets.AddTicketData(aContext.gsTicketTypeList, job.header, job.lines);
            break;
        case TPrintStep::ItemTicket:
            answers->TicketJob(i, false);
            if (job.merge) aTickets.ChangeTicketData(job.kind, job.lines);
            else aTickets.AddTicketData(job.kind, job.lines);
            break;
        case TPrintStep::PrintTickets:
            answers->TicketJob(i, true);
            aDevices.PrintTickets(answers->Await(false, i));
            break;
        case TPrintStep::Message:
            aDialogs.MsgBox(job.text, job.seconds);
            break;
        case TPrintStep::OpenDrawer:
            aDevices.OpenCashDrawer(answers->Await(false, i));
            break;
        }
    }
    answers->Answered();
}

void TDeviceBillPrinter::PrintBill(const TStoredBill& aBill, bool aOpenDrawer)
{
    const std::string time = GetSysTime();
    const TPrintPlan plan = PlanStoredBill(ctx_, store_, devices_.Printers(), aBill, aOpenDrawer, time);
    RunPrintPlan(plan, ctx_, devices_, tickets_, dialogs_, TPlanKind::Bill);
    // A table settled with kitchen changes the kitchen has not heard of: its
    // kitchen slip follows the receipt. The table is freed, so nothing is
    // kept of what it told.
    if (!aBill.table) return;
    const TOrderBillPrint kitchen = PrintKitchenBill(ctx_, devices_.Printers(), *aBill.table, time);
    if (kitchen.handedOver) RunPrintPlan(kitchen.plan, ctx_, devices_, tickets_, dialogs_, TPlanKind::Report);
}

}  // namespace pos
