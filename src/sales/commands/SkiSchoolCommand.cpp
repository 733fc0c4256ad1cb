#include "sales/commands/SkiSchoolCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"

namespace pos {

void TSkiSchoolCommand::Execute(TSaleView& aView)
{
    // The registration reads the server: off line there is nothing to do
    // (and no lesson is sold).
    if (ctx_.gbOffLine) return;
    TSaleBill& bill = aView.Bill();
    if (bill.Lines().GetCount() > 0 && !bill.IsFinished()) {
        dialogs_.ErrBox(kMsgSkiSchoolBillOpen, true);
        return;
    }
    if (!launcher_.ShowSkiSchool()) {
        commands_.Run(TSaleCommand::Shutdown, aView);
        return;
    }
    bill.ClearBill();
    bill.screen.commands[TSaleCommand::DC].down = !ctx_.gsSchoolMemberNo.empty();
    aView.ShowSaleGubun();
    aView.ShowWaitCount();
    aView.ShowBillNo();
    aView.Refresh();
}

}  // namespace pos
