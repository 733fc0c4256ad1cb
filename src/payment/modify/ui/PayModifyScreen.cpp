/*
 * Runs the payment modification in two steps. ChoosePayModifyBill builds a bill model and shows
 * the bill screen, giving back the chosen bill or nullopt. RunPayModifyScreen then pays that bill
 * again on the modification screen, with sale mode forced while it runs and the approvals wrapped
 * so the screen shows its waiting panel. The result and handed lines are read from the model once
 * the screen has closed.
 */
#include "payment/modify/ui/PayModifyScreen.h"

#include "payment/modify/PayModifyBillModel.h"
#include "payment/modify/ui/TfrmPayModify.h"
#include "payment/modify/ui/TfrmPayModifyBill.h"
#include "payment/ui/PayScreen.h"

namespace pos {

namespace {

// The modification pays a sale's amount again: sale mode while it runs.
class TSaleModeWhile {
public:
    // Saves the sale mode and sign, then forces 0 and 1. The destructor writes the saved values
    // back, so the context is restored on every exit from the enclosing scope, early returns
    // included. Copying is deleted because two copies would both restore.
    explicit TSaleModeWhile(TTerminalContext& aContext)
        : context_(aContext), saleGubun_(aContext.giSaleGubun), sign_(aContext.giSign)
    {
        context_.giSaleGubun = 0;
        context_.giSign = 1;
    }
    ~TSaleModeWhile()
    {
        context_.giSaleGubun = saleGubun_;
        context_.giSign = sign_;
    }
    TSaleModeWhile(const TSaleModeWhile&) = delete;
    TSaleModeWhile& operator=(const TSaleModeWhile&) = delete;

private:
    TTerminalContext& context_;
    decltype(TTerminalContext::giSaleGubun) saleGubun_;
    decltype(TTerminalContext::giSign) sign_;
};

}  // namespace

std::optional<TModifyBill> ChoosePayModifyBill(const TScreenEnv& aEnv, const TTerminalContext& aContext,
                                               TPayModifier& aModifier, DialogService& aDialogs, QWidget* aParent)
{
    TPayModifyBillModel model(aContext, aModifier, aDialogs);
    return ShowPayModifyBill(aEnv, model, aParent);
}

TPayModifyRun RunPayModifyScreen(TPayModifyDeps& aDeps, const TModifyBill& aBill)
{
    TPayModifyRun run;
    run.bill = aBill;
    // Built before the model and screen so both see sale mode from the start. As the first local,
    // it is destroyed last, after run is filled.
    TSaleModeWhile saleMode(aDeps.context);
    TPayWaitingApprovals approvals(aDeps.approvals);
    TPayModifyModel model(aDeps.context, aDeps.store, aDeps.dialogs, aDeps.lookups, aDeps.modifier, aBill, approvals,
                          aDeps.launchers);
    // No tender is offered: the run returns with only the bill set and a default result, and no
    // screen is shown.
    if (model.Tenders().empty()) return run;
    TfrmPayModify screen(aDeps.env, model, aDeps.parent);
    // Attached once the screen exists, so approval requests made while it runs show its waiting
    // panel.
    approvals.Attach(&screen);
    screen.exec();
    run.result = model.ModifyResult();
    run.lines = model.Handed();
    // Messages for other outcomes were already shown on the screen, so they are dropped. Only
    // Unknown keeps its message for the caller.
    if (run.result.outcome != TModifyOutcome::Unknown) run.result.message.clear();
    return run;
}

}  // namespace pos
