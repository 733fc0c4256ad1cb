#pragma once
// "결제조정": the payment of a stored bill replaced. Refused with lines on
// the bill, during a pre-sale, off line (the modification needs the server)
// and once the day or this POS is closed, as a void is; then the bill
// screen and the modification screen (TPayModifyScreens). Only a
// modification the server committed is printed (the bill's receipt with
// the cancellation slips of the replaced payment and the new slips), opens
// the drawer when cash was taken or given back, and is reported done with
// the approvals left for a person.

#include "payment/modify/PayModifyRun.h"
#include "sales/commands/SaleCommand.h"

namespace pos {

class DialogService;
class TfrmData;
class TPrintDevices;
class TReprinter;
struct TTerminalContext;

inline constexpr const char* kNoPayModifyWhileSelling = "판매 중에는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kNoPayModifyPreSale = "예약판매 중에는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kNoPayModifyOffLine = "결제 조정은(는) Off Line 상태에서 할 수 없습니다.";
inline constexpr const char* kNoPayModifyClosed = "마감된 영업일 또는 POS의 전표는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgPayModifyDone = "결제 조정을 정상적으로 처리했습니다.";

class TPayModifyCommand final : public TSaleCommandHandler {
public:
    TPayModifyCommand(TTerminalContext& aContext, TfrmData& aData, DialogService& aDialogs,
                      TPayModifyScreens& aScreens, TReprinter& aReprinter, TPrintDevices& aDrawer)
        : ctx_(aContext), data_(aData), dialogs_(aDialogs), screens_(aScreens), reprinter_(aReprinter), drawer_(aDrawer)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    // The checks before any screen opens; false after the refusal's box.
    bool mayModify(TSaleView& aView);
    void modified(const TPayModifyRun& aRun);
    bool cashMoved(const TPayModifyRun& aRun) const;

    TTerminalContext& ctx_;
    TfrmData& data_;
    DialogService& dialogs_;
    TPayModifyScreens& screens_;
    TReprinter& reprinter_;
    TPrintDevices& drawer_;
};

}  // namespace pos
