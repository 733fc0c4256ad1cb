#pragma once
// "락카" at the golf course (outlet codes beginning with "2"): the player
// look-up ("Golf 내장객"); the chosen locker becomes the bill's and its
// player's member number goes to the member discount screen. Cancelling
// the look-up leaves the locker as it was.
// "단체조회" elsewhere: the tour, bus and partner-group contracts
// ("단체 계약 목록"); a picked contract is applied, and leaving without one
// while a contract is applied asks whether to cancel it.

#include "sales/commands/SaleCommand.h"

namespace pos {

struct TTerminalContext;
class DialogService;
class TEventActions;
class TGuestListLaunchers;
class TMasterStore;

inline constexpr const char* kMsgLockerNoMember =
    "기존 락카 내장객 회원번호로 할인된 내역이 있습니다. 현재 락카 내장객은 회원이 아니므로 우대할인을 적용할지 확인해 "
    "주십시오.";

class TLockerCommand final : public TSaleCommandHandler {
public:
    // aDCCommand: the "우대할인" command, which reads gsTempMemberNo.
    TLockerCommand(TTerminalContext& aContext, const TMasterStore& aStore, DialogService& aDialogs,
                   TGuestListLaunchers& aLaunchers, TEventActions& aEvents, TSaleCommandHandler& aDCCommand)
        : context_(aContext), store_(aStore), dialogs_(aDialogs), launchers_(aLaunchers), events_(aEvents),
          dc_(aDCCommand)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    void golfPlayer(TSaleView& aView);
    void groupContract(TSaleView& aView);

    TTerminalContext& context_;
    const TMasterStore& store_;
    DialogService& dialogs_;
    TGuestListLaunchers& launchers_;
    TEventActions& events_;
    TSaleCommandHandler& dc_;
};

}  // namespace pos
