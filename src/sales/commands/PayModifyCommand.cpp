#include "sales/commands/PayModifyCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/reprint/ReprintReceipt.h"

#include <algorithm>

namespace pos {

bool TPayModifyCommand::mayModify(TSaleView& aView)
{
    if (aView.Bill().Lines().GetCount() > 0) {
        dialogs_.ErrBox(kNoPayModifyWhileSelling, true);
        return false;
    }
    if (ctx_.gbPreSale) {
        dialogs_.ErrBox(kNoPayModifyPreSale, true);
        return false;
    }
    if (ctx_.gbOffLine || !data_.ConnectDB(false, false)) {
        dialogs_.ErrBox(kNoPayModifyOffLine, true);
        return false;
    }
    // A closed day's figures stay as they were closed; a close that cannot
    // be read counts as closed.
    if (data_.CheckClosed(ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, false)) {
        dialogs_.ErrBox(kNoPayModifyClosed, true);
        return false;
    }
    return true;
}

void TPayModifyCommand::Execute(TSaleView& aView)
{
    if (!mayModify(aView)) return;
    const TPayModifyRun run = screens_.PayModify();
    if (run.result.outcome == TModifyOutcome::Modified && run.bill) {
        modified(run);
    } else if (!run.result.message.empty()) {
        dialogs_.ErrBox(run.result.message, true);
    }
    aView.Refresh();
}

// Cash changes hands when the bill was paid in cash (it is given back) or
// is paid in cash now.
bool TPayModifyCommand::cashMoved(const TPayModifyRun& aRun) const
{
    const auto oldCash = [&](const TVoidPayment& p) { return StringToInteger(p.payCode) == ctx_.giPayCash; };
    return !aRun.lines.cash.empty() || std::any_of(aRun.bill->payments.begin(), aRun.bill->payments.end(), oldCash);
}

// Printed only now that the server holds the new payment: the cancellation
// slips of the replaced payment, the bill's receipt, the new slips.
void TPayModifyCommand::modified(const TPayModifyRun& aRun)
{
    const TModifyBill& bill = *aRun.bill;
    TReprintRequest receipt{bill.saleDate, bill.posNo, StringToInteger(bill.billNo), true, false, false};
    receipt.modification = true;
    if (!reprinter_.Reprint(receipt).Printed()) dialogs_.ErrBox(kMsgReceiptNotPrinted, true);
    if (cashMoved(aRun)) drawer_.OpenCashDrawer([](bool) {});
    std::string message = kMsgPayModifyDone;
    for (const std::string& approval : aRun.result.forPerson) message += "\r" + approval;
    dialogs_.MsgBox(message);
}

}  // namespace pos
