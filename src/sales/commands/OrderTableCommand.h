#pragma once
// "테이블" at a table-service outlet: the bill on the screen is put away
// with its table (stored, and the kitchen told what changed), the table
// screen opens, and the bill of the table chosen there is loaded. Off line
// nothing happens but the message: the tables live on the server. A table
// screen left without a table (the server was lost) leaves the bill on the
// screen with the table it was just stored for, so settling it frees that
// table and it is never settled a second time from the table list. At other
// outlets the button serves the held bills or the ski school and this
// command leaves it alone.

#include "sales/commands/SaleCommand.h"

namespace pos {

struct TTerminalContext;
class DialogService;
class TMasterStore;
class TOrderTableLauncher;
class TSaleServices;
class TTableBills;
class TTableKitchen;

class TOrderTableCommand final : public TSaleCommandHandler {
public:
    // aServices gives the guest-count screen a newly opened table asks with.
    TOrderTableCommand(TTerminalContext& aContext, DialogService& aDialogs, TTableBills& aTables,
                       TTableKitchen& aKitchen, TOrderTableLauncher& aLauncher, TSaleServices& aServices)
        : ctx_(aContext), dialogs_(aDialogs), tables_(aTables), kitchen_(aKitchen), launcher_(aLauncher),
          services_(aServices)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    void askGuestCount(TSaleView& aView);

    TTerminalContext& ctx_;
    DialogService& dialogs_;
    TTableBills& tables_;
    TTableKitchen& kitchen_;
    TOrderTableLauncher& launcher_;
    TSaleServices& services_;
};

}  // namespace pos
