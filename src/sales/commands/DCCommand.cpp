#include "sales/commands/DCCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleServices.h"
#include "sales/SaleView.h"
#include "sales/commands/EventPricing.h"
#include "store/MasterStore.h"

namespace pos {
void TDCCommand::Execute(TSaleView& aView)
{
    if (context_.gbSki) {
        toggleSkiMode(aView);
        return;
    }
    // The button stays disabled while the screen is open: a card read on
    // the sale screen meanwhile must not open a second one.
    TCommandState& button = aView.Bill().screen.commands[TSaleCommand::DC];
    button.enabled = false;
    const bool eventBefore = context_.gbEventMode;
    launcher_.ShowDC(aView.Bill().glKeyInData);
    afterScreen(aView, eventBefore);
    button.enabled = true;
    aView.Refresh();
}

void TDCCommand::toggleSkiMode(TSaleView& aView)
{
    if (context_.gbEventMode) {
        dialogs_.ErrBox(kMsgDCDuringEvent, true);
        return;
    }
    TCommandState& button = aView.Bill().screen.commands[TSaleCommand::DC];
    button.down = !button.down;
    aView.Refresh();
}

void TDCCommand::afterScreen(TSaleView& aView, bool aEventBefore)
{
    TSaleBill& bill = aView.Bill();
    if (context_.gbCantSale) {
        bill.ClearBill();
        return;
    }
    endEventWithoutMember();
    const bool hasLines = !bill.Lines().IsEmpty();
    if (hasLines && !aEventBefore && context_.gbEventMode) priceForEvent(aView);
    if (hasLines && aEventBefore && !context_.gbEventMode) priceFromGoods(aView);
    bill.CalcSaleList(true);
}

// The screen removed the banquet's member: the banquet is over.
void TDCCommand::endEventWithoutMember()
{
    if (!context_.gbEventMode || !store_.glDCMemberData.empty()) return;
    context_.gbEventMode = false;
    context_.gsEventNo.clear();
    context_.gsEventName.clear();
    context_.gsEventMemberCode.clear();
    context_.gsEventMemberCodeName.clear();
    context_.gsEventGuestType.clear();
}

// A banquet has prices of its own; when it ends the goods prices return.
void TDCCommand::priceForEvent(TSaleView& aView) { PriceLinesForEvent(aView.Bill().Lines(), dialogs_, services_); }

void TDCCommand::priceFromGoods(TSaleView& aView) { PriceLinesFromGoods(aView.Bill().Lines(), store_); }

}  // namespace pos
