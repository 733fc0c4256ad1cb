/*
 * Runs the locker button by the bill's locker mode and then repaints the view. In locker mode it
 * looks up a golf player and hands the player's member number to the discount command through the
 * terminal context. In any other mode it picks a group contract and applies it, or offers to
 * cancel the applied event.
 */
#include "sales/commands/LockerCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/EventActions.h"
#include "store/MasterStore.h"

namespace pos {

void TLockerCommand::Execute(TSaleView& aView)
{
    if (aView.Bill().screen.commands.lockerMode == TLockerMode::Locker) golfPlayer(aView);
    else groupContract(aView);
    aView.Refresh();
}

void TLockerCommand::golfPlayer(TSaleView& aView)
{
    std::string lockerNo = context_.gsLockerNo, memberNo = context_.gsTempMemberNo;
    // The look-up edits lockerNo and memberNo in place; when it returns false, nothing in the
    // context changes.
    if (!launchers_.GetGolfList(lockerNo, memberNo, false)) return;
    context_.gsLockerNo = lockerNo;
    if (!lockerNo.empty()) {
        context_.gsTempMemberNo = memberNo;
        // The discount command reads gsTempMemberNo, so it must be set before this call.
        dc_.Execute(aView);
    } else if (!store_.glDCMemberData.empty()) {
        dialogs_.MsgBox(kMsgLockerNoMember);
        // Member discounts are still loaded but the new player has no member number, so the
        // discount command runs without one.
        context_.gsTempMemberNo.clear();
        dc_.Execute(aView);
    }
}

void TLockerCommand::groupContract(TSaleView& aView)
{
    // An empty optional means no contract was picked.
    if (const std::optional<TEventChoice> picked = launchers_.PickGroupContract())
        events_.ApplyEvent(aView, context_.gsEventNo, *picked);
    else
        events_.AskCancelEvent(aView);
}

}  // namespace pos
