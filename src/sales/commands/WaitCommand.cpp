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
    switch (waits_.SaveWaitData(bill, clock_())) {
    case TWaitBills::THold::Refused: return;
    case TWaitBills::THold::Empty: aView.ShowMessage(kMsgNothingToHold, true, 10); break;
    case TWaitBills::THold::Held: break;
    }
    bill.ClearBill();
    if (heldBefore) {
        if (const int chosen = launcher_.ShowWaitList(); chosen > 0) recall(aView, chosen);
    }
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
    case TOrderTableMode::SkiSchool: return;  // the ski school registration is not built: the button is disabled
    }
}

}  // namespace pos
