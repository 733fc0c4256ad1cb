#pragma once
// The screens the "결제조정" command opens, over the window in front: the
// bill screen, then the modification screen with card and cash-receipt
// approvals that carry the chosen bill's identity, over the terminal's
// channels and approval journal; the modifier records the new payment.
// Afterwards the journal lets go of the approvals of a committed
// modification, and undoes those of one left or not stored (an unknown
// outcome leaves them for the next settling, once the server answers).

#include "core/ui/ScreenEnv.h"
#include "payment/modify/PayModifyRun.h"

namespace pos {

class DialogService;
class TfrmData;
class TLookups;
class TMasterStore;
class TOffLineStore;
class TProgramModifications;
class TTerminalApprovalSetup;
struct TTerminalContext;

class TProgramPayModifyScreens final : public TPayModifyScreens {
public:
    TProgramPayModifyScreens(TScreenEnv aEnv, TTerminalContext& aContext, TMasterStore& aStore,
                             DialogService& aDialogs, TLookups& aLookups, TTerminalApprovalSetup& aApprovals,
                             TfrmData& aData, const TOffLineStore& aQueues, TProgramModifications& aModifications)
        : env_(std::move(aEnv)),
          context_(aContext),
          store_(aStore),
          dialogs_(aDialogs),
          lookups_(aLookups),
          approvals_(aApprovals),
          data_(aData),
          queues_(aQueues),
          modifications_(aModifications)
    {
    }
    TPayModifyRun PayModify() override;

private:
    TScreenEnv env_;
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TLookups& lookups_;
    TTerminalApprovalSetup& approvals_;
    TfrmData& data_;
    const TOffLineStore& queues_;
    TProgramModifications& modifications_;
};

}  // namespace pos
