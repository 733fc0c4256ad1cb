/*
 * Runs the hotel guest room look-up and stores the chosen room on the terminal context.
 */
#include "sales/commands/RoomCommand.h"

#include "core/TerminalContext.h"
#include "lookups/GuestLists.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"

namespace pos {

void TRoomCommand::Execute(TSaleView& aView)
{
    if (aView.Bill().screen.commands.preSaleMode != TPreSaleMode::Room) return;
    std::string roomNo = context_.gsRoomNo;
    // A cancelled look-up clears the room rather than keeping the old one.
    context_.gsRoomNo = launchers_.GetRoomList(roomNo) ? roomNo : std::string();
    aView.Refresh();
}

}  // namespace pos
