#pragma once
// "고객등록" at the ski school: the order-table button opens the pupil's
// registration. It is the school terminal's working mode: it opens at start
// and after every bill, settled or cancelled. A bill being rung up is never
// lost to it: while the bill has open lines the button refuses. Closing the
// registration without a pupil runs "종료", which asks before the program
// ends; answering no leaves the sale screen, where the button opens the
// registration again.

#include "sales/commands/SaleCommand.h"

namespace pos {

struct TTerminalContext;
class DialogService;

inline constexpr const char* kMsgSkiSchoolBillOpen =
    "진행 중인 거래가 있습니다.\r결제 또는 거래 중지 후 고객등록을 하십시오.";

// The registration screen "스키학교 고객등록".
class TSkiSchoolLauncher {
public:
    virtual ~TSkiSchoolLauncher() = default;
    // Shows it modally; true when a pupil was confirmed.
    virtual bool ShowSkiSchool() = 0;
};

class TSkiSchoolCommand final : public TSaleCommandHandler {
public:
    // aCommands: where "종료" runs when the registration is left.
    TSkiSchoolCommand(const TTerminalContext& aContext, DialogService& aDialogs, TSkiSchoolLauncher& aLauncher,
                      TSaleCommandSet& aCommands)
        : ctx_(aContext), dialogs_(aDialogs), launcher_(aLauncher), commands_(aCommands)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    const TTerminalContext& ctx_;
    DialogService& dialogs_;
    TSkiSchoolLauncher& launcher_;
    TSaleCommandSet& commands_;
};

}  // namespace pos
