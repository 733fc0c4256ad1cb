#pragma once
// The launchers of the payment modification (PayModify): the bill screen
// "결제 조정 전표", then the modification screen "결제 조정" over the bill
// it chose, with that bill's approvals.

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/ui/ScreenEnv.h"
#include "payment/CardApprovals.h"
#include "payment/PayLaunchers.h"
#include "payment/modify/PayModifyRun.h"

#include <QWidget>

#include <optional>

namespace pos {

class TLookups;
class TMasterStore;

// The bill chosen on "결제 조정 전표", or nullopt when the cashier left it.
std::optional<TModifyBill> ChoosePayModifyBill(const TScreenEnv& aEnv, const TTerminalContext& aContext,
                                               TPayModifier& aModifier, DialogService& aDialogs, QWidget* aParent);

// Everything the modification screen needs. The references must outlive the call.
struct TPayModifyDeps {
    TScreenEnv env;
    TTerminalContext& context;
    TMasterStore& store;
    DialogService& dialogs;
    TLookups& lookups;
    TPayModifier& modifier;
    TCardApprovals& approvals;  // approving under the chosen bill's identity (ModifyBillKey)
    TPayLaunchers& launchers;
    QWidget* parent = nullptr;
};

// Runs "결제 조정" for aBill until it closes. The bill is paid again as a
// sale whatever mode the sale screen is in (the mode is given back after).
// What the screen said (a refusal, a failed attempt) is cleared from the
// result; an unknown outcome keeps its message for the caller.
TPayModifyRun RunPayModifyScreen(TPayModifyDeps& aDeps, const TModifyBill& aBill);

}  // namespace pos
