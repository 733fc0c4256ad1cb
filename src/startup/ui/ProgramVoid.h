#pragma once
// The void bill screen the "VOID" command opens, over the window in front:
// the bill's lines read from the server, the open-price screen for an
// amount correction.

#include "core/ui/ScreenEnv.h"
#include "sales/commands/VoidCommand.h"

namespace pos {

class DialogService;
class TfrmData;
class TMasterStore;
struct TTerminalContext;

class TProgramVoidBillScreen final : public TVoidBillLauncher {
public:
    TProgramVoidBillScreen(TScreenEnv aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                           TfrmData& aData, DialogService& aDialogs)
        : env_(std::move(aEnv)), context_(aContext), store_(aStore), data_(aData), dialogs_(aDialogs)
    {
    }
    std::optional<TVoidChoice> ChooseVoidBill() override;

private:
    TScreenEnv env_;
    const TTerminalContext& context_;
    const TMasterStore& store_;
    TfrmData& data_;
    DialogService& dialogs_;
};

}  // namespace pos
