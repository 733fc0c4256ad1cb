/*
 * Opens the contract look-up on a connected terminal. It applies the chosen contract or, when none
 * is chosen, offers to cancel the applied one.
 */
#include "sales/commands/EventCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleView.h"
#include "sales/commands/EventActions.h"

namespace pos {

void TEventCommand::Execute(TSaleView& aView)
{
    if (context_.gbOffLine) {
        dialogs_.ErrBox("연회조회는(은) Off Line 상태에서 할 수 없습니다.", true);
        return;
    }
    const std::string oldEventNo = context_.gsEventNo;
    // The choice starts as the applied contract. A look-up left without choosing leaves it as it
    // was.
    TEventChoice choice{context_.gsEventNo,         context_.gsEventName,           context_.gsEventMemberNo,
                        context_.gsEventMemberCode, context_.gsEventMemberCodeName, context_.gsEventGuestType};
    if (launchers_.GetEventList(choice)) events_.ApplyEvent(aView, oldEventNo, choice);
    else events_.AskCancelEvent(aView);
    aView.Refresh();
}

}  // namespace pos
