#pragma once
// "연회조회": the group contract look-up ("단체 계약 사항"). A contract chosen
// there is applied to the bill; leaving without one while a contract is
// applied asks whether to cancel it. Needs the server.

#include "sales/commands/SaleCommand.h"

namespace pos {

struct TTerminalContext;
class DialogService;
class TEventActions;
class TGuestListLaunchers;

class TEventCommand final : public TSaleCommandHandler {
public:
    TEventCommand(TTerminalContext& aContext, DialogService& aDialogs, TGuestListLaunchers& aLaunchers,
                  TEventActions& aEvents)
        : context_(aContext), dialogs_(aDialogs), launchers_(aLaunchers), events_(aEvents)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    TTerminalContext& context_;
    DialogService& dialogs_;
    TGuestListLaunchers& launchers_;
    TEventActions& events_;
};

}  // namespace pos
