#include "sales/commands/CounterCommands.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/PreSale.h"
#include "sales/SaleBill.h"
#include "sales/SaleServices.h"
#include "sales/SaleView.h"

namespace pos {

void TGuestCountCommand::Execute(TSaleView& aView)
{
    TCommandBar& bar = aView.Bill().screen.commands;
    if (bar.guestCountMode == TGuestCountMode::Caddy) {
        bar.Toggle(TSaleCommand::GuestCount);
        return;
    }
    if (services_.GetGuestCount(false)) aView.ShowWaitCount();
}

void TGroupPrintCommand::Execute(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    TCommandBar& bar = bill.screen.commands;
    // The correction is asked for the next code entered: switched on after
    // the code is typed it would land on the code after that one.
    if (bar.groupPrintMode == TGroupPrintMode::UnitPrice && !bar[TSaleCommand::GroupPrint].down &&
        !bill.entry.menuCode.empty()) {
        dialogs_.ErrBox(kMsgUnitPriceBeforeCode, true);
        return;
    }
    bar.Toggle(TSaleCommand::GroupPrint);
}

void TPreSaleCommand::Execute(TSaleView& aView)
{
    if (aView.Bill().Lines().GetCount() > 0) {
        dialogs_.ErrBox(kMsgNoPreSaleWhileSelling, true);
        return;
    }
    if (context_.gbPreSale) {
        EndPreSale(context_);
    } else {
        const std::optional<TPreSaleDays> days = dates_.GetPreSaleDate();
        if (!days) return;
        StartPreSale(context_, days->from, days->to);
    }
    showSaleDate(aView);
}

// The bill number and the menus belong to the date sold for.
void TPreSaleCommand::showSaleDate(TSaleView& aView)
{
    services_.GetMaxBillNo();
    aView.ShowBillNo();
    aView.ShowCashier();
    aView.ReloadMenus();
}

void TPreSaleButton::Execute(TSaleView& aView)
{
    switch (aView.Bill().screen.commands.preSaleMode) {
    case TPreSaleMode::PreSale: preSale_->Execute(aView); return;
    case TPreSaleMode::Room: room_->Execute(aView); return;
    }
}

}  // namespace pos
