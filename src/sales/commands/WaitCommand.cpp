#include "sales/commands/WaitCommand.h"

#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleServices.h"
#include "sales/SaleView.h"
#include "sales/held/WaitBills.h"

namespace pos {

void TWaitCommand::Execute(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    const TCommandBar& bar = bill.screen.commands;
    if (bar.orderTableMode != TOrderTableMode::Wait || !bar[TSaleCommand::OrderTable].enabled) return;
    const bool heldBefore = waits_.Held().Count() > 0;
    const TWaitBills::THold held = waits_.SaveWaitData(bill, clock_());
    if (held == TWaitBills::THold::Refused) return;
    bill.ClearBill();
    const int chosen = heldBefore ? launcher_.ShowWaitList() : 0;
    if (chosen > 0)
        recall(aView, chosen);
    else if (held == TWaitBills::THold::Empty)
        // Said only when no held bill was taken back: after a recall it
        // would stand under the recalled bill as if nothing had come back.
        aView.ShowMessage(kMsgNothingToHold, true, 10);
    aView.ShowWaitCount();
    aView.Refresh();
}

void TWaitCommand::recall(TSaleView& aView, int aWaitNo)
{
    TSaleBill& bill = aView.Bill();
    bill.ClearBill();
    if (!waits_.LoadWaitData(bill, aWaitNo)) return;
    if (waits_.Context().gbPreSale) {
        // The pre-sale's own bill number and the menus of its date.
        services_.GetMaxBillNo();
        aView.ReloadMenus();
    }
    aView.ShowSaleGubun();
    aView.ShowBillNo();
}

void TOrderTableButton::Execute(TSaleView& aView)
{
    switch (aView.Bill().screen.commands.orderTableMode) {
    case TOrderTableMode::Table: tables_->Execute(aView); return;
    case TOrderTableMode::Wait: waits_->Execute(aView); return;
    case TOrderTableMode::SkiSchool: skiSchool_->Execute(aView); return;
    }
}

}  // namespace pos
