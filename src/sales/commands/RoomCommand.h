#pragma once
// "객실" at the food-and-beverage outlets: the hotel guest look-up
// ("호텔 투숙객 조회"); the chosen room becomes the bill's (the room tender
// starts from it), no choice leaves the bill without a room. Where the
// button is the pre-sale toggle ("예약판매") this command does nothing.

#include "sales/commands/SaleCommand.h"

namespace pos {

struct TTerminalContext;
class TGuestListLaunchers;

class TRoomCommand final : public TSaleCommandHandler {
public:
    TRoomCommand(TTerminalContext& aContext, TGuestListLaunchers& aLaunchers)
        : context_(aContext), launchers_(aLaunchers)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    TTerminalContext& context_;
    TGuestListLaunchers& launchers_;
};

}  // namespace pos
