/*
 * Makes a chosen group contract the bill's, or ends it. ApplyEvent copies the choice into the
 * terminal context. When the number changes, a ski terminal reprices the lines itself, while any
 * other terminal runs the "우대할인" command. CancelEvent reverses whichever of the two applied and
 * then clears the contract fields.
 */
#include "sales/commands/EventActions.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/EventPricing.h"
#include "sales/commands/SaleCommand.h"
#include "store/MasterStore.h"

namespace pos {

void TEventActions::ApplyEvent(TSaleView& aView, std::string aOldEventNo, const TEventChoice& aEvent)
{
    // Only a ski terminal switches event mode on here; elsewhere the member discount screen run by
    // dc_ sets it.
    if (context_.gbSki) context_.gbEventMode = true;
    context_.gsEventNo = aEvent.EventNo;
    context_.gsEventName = aEvent.EventName;
    context_.gsEventMemberNo = aEvent.MemberNo;
    context_.gsEventMemberCode = aEvent.MemberCode;
    context_.gsEventMemberCodeName = aEvent.MemberCodeName;
    context_.gsEventGuestType = aEvent.GuestType;
    // Same contract as before: the lines keep their prices. The comparison holds because
    // aOldEventNo was copied before the fields above were overwritten.
    if (aEvent.EventNo == aOldEventNo) return;
    if (!context_.gbSki) {
        dc_.Execute(aView);
        return;
    }
    TSaleBill& bill = aView.Bill();
    if (bill.Lines().IsEmpty()) return;
    PriceLinesForEvent(bill.Lines(), dialogs_, services_);
    bill.CalcSaleList(true);
}

void TEventActions::CancelEvent(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    if (context_.gbSki) {
        context_.gbEventMode = false;
        PriceLinesFromGoods(bill.Lines(), store_);
        bill.CalcSaleList(true);
    } else if (!store_.glDCMemberData.empty() && store_.glDCMemberData.front().AcceptMemberNo == context_.gsEventNo) {
        context_.gbEventMode = false;
        store_.glDCMemberData.clear();
        store_.glDCMenuData.clear();
        bill.CalcSaleList(true);
    }
    context_.gsEventNo.clear();
    context_.gsEventName.clear();
    context_.gsEventMemberCode.clear();
    context_.gsEventMemberCodeName.clear();
    context_.gsEventGuestType.clear();
}

void TEventActions::AskCancelEvent(TSaleView& aView)
{
    if (!context_.gsEventNo.empty() && dialogs_.AskBox(kAskCancelEvent)) CancelEvent(aView);
}

}  // namespace pos
