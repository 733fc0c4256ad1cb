#pragma once
// "VOID": a stored bill taken back. Refused with lines on the bill, during a
// pre-sale, off line (a void needs the server) and once the day or this POS
// is closed; then the manager check (always at the hotel restaurants,
// elsewhere except at food-and-beverage outlets), the bill screen, and the
// void screen that runs the void. Only a void the server stored is printed
// (the bill's receipt in its void form), opens the drawer and is reported
// done (TVoidFollowUp); a bill of another POS used this POS's current bill
// number for its transfer rows, so the sale screen shows the next one.

#include "payment/voiding/VoidChoice.h"
#include "sales/commands/SaleCommand.h"

#include <optional>

namespace pos {

class DialogService;
class TfrmData;
class TLoginLaunchers;
class TMasterStore;
class TVoidFollowUp;
struct TTerminalContext;

inline constexpr const char* kNoVoidWhileSelling = "판매 중에는 VOID를 할 수 없습니다.";
inline constexpr const char* kNoVoidOffLine = "VOID는(은) Off Line 상태에서 할 수 없습니다.";

// The void bill screen: the bill and lines the cashier chose, or nullopt
// when the screen was left.
class TVoidBillLauncher {
public:
    virtual ~TVoidBillLauncher() = default;
    virtual std::optional<TVoidChoice> ChooseVoidBill() = 0;
};

class TVoidCommand final : public TSaleCommandHandler {
public:
    TVoidCommand(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData, DialogService& aDialogs,
                 TLoginLaunchers& aManager, TVoidBillLauncher& aBillScreen, TVoidScreen& aVoidScreen,
                 TVoidFollowUp& aFollowUp)
        : ctx_(aContext),
          store_(aStore),
          data_(aData),
          dialogs_(aDialogs),
          manager_(aManager),
          billScreen_(aBillScreen),
          voidScreen_(aVoidScreen),
          followUp_(aFollowUp)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    // The checks before the manager is asked; false after the refusal's box.
    bool mayVoid(TSaleView& aView);
    bool managerNeeded() const;
    void voided(const TVoidChoice& aChoice, const TVoidResult& aResult, TSaleView& aView);

    TTerminalContext& ctx_;
    const TMasterStore& store_;
    TfrmData& data_;
    DialogService& dialogs_;
    TLoginLaunchers& manager_;
    TVoidBillLauncher& billScreen_;
    TVoidScreen& voidScreen_;
    TVoidFollowUp& followUp_;
};

}  // namespace pos
