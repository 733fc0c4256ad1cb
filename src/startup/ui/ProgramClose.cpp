/*
 * Opens the close screen and close-date dialog for the running program, and answers the close
 * model's print and guard questions. CloseInput gives a TCloseModel *this twice, once as its
 * printer and once as its guards, so the model reaches Printers, Print, UnsentWork, OpenBills and
 * OpenApprovals through these private overrides.
 */
#include "startup/ui/ProgramClose.h"

#include "closing/OpenBills.h"
#include "store/MasterStore.h"
#include "closing/ui/TfrmClose.h"
#include "closing/ui/TfrmCloseDate.h"
#include "db/DataModule.h"
#include "payment/approval/ApprovalJournal.h"
#include "sales/receipt/ReceiptFormat.h"

#include <QApplication>

namespace pos {

void TProgramClose::CloseInput(TCloseMode aMode, bool aShowForm, const std::string& aDate)
{
    // The screen is needed when asked for, or always for cmClose and cmPosClose; any other mode
    // without aShowForm does nothing.
    const bool shown = aShowForm || aMode == TCloseMode::cmClose || aMode == TCloseMode::cmPosClose;
    if (!shown) return;
    TCloseModel model(data_, dialogs_, store_, *this, *this);
    model.Open(aMode, aDate);
    // cmPosClose runs the close command straight away, with no screen.
    if (aMode == TCloseMode::cmPosClose) {
        model.PosCloseCommand();
        return;
    }
    ShowClose(env_, model, QApplication::activeModalWidget());
}

std::optional<std::string> TProgramClose::CloseDate()
{
    const TTerminalContext& ctx = data_.Context();
    // The dialog opens over the active modal widget, starting from the sale date and today.
    return GetCloseDate(env_, ctx.gsSaleDate, ctx.gsToday, QApplication::activeModalWidget());
}

TPrinters TProgramClose::Printers() const { return printers_.Printers(); }

void TProgramClose::Print(const TPrintPlan& aPlan)
{
    RunPrintPlan(aPlan, data_.Context(), printers_, tickets_, dialogs_, TPlanKind::Report);
}

std::string TProgramClose::UnsentWork() { return UnsentWorkMessage(CountUnsentLines(queues_)); }

std::string TProgramClose::OpenBills()
{
    // A failed read of open tables counts as no open tables.
    const std::vector<std::int64_t> tables =
        ReadOpenTables(data_, data_.Context().gsSaleDate).value_or(std::vector<std::int64_t>{});
    return HeldBillsText(store_.glWaitData) + OpenTablesText(tables);
}

std::vector<std::string> TProgramClose::OpenApprovals()
{
    std::vector<std::string> lines;
    // One line per journal entry: the masked number, the amount and the currency sign.
    for (const TJournalEntry& entry : journal_.Entries())
        lines.push_back(entry.Masked + " " + Amount(Currency(entry.Amount)) + "원");
    return lines;
}

}  // namespace pos
