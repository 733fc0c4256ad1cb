#include "payment/ui/VoidScreen.h"

#include "payment/VoidPayModel.h"
#include "payment/ui/TfrmVoid.h"

namespace pos {

namespace {

// What the screen has shown already is not said again by the caller: only
// an unknown outcome's message is left for it.
TVoidResult saidHere(TVoidResult aResult)
{
    if (aResult.outcome != TVoidOutcome::Unknown) aResult.message.clear();
    return aResult;
}

}  // namespace

TVoidResult RunVoidScreen(TVoidDeps& aDeps, const TVoidChoice& aChoice, const std::string& aRemarks)
{
    TVoidResult failure;
    std::optional<TStoredVoidBill> bill = ReadVoidBill(aDeps.engine, aDeps.dialogs, aChoice, failure);
    if (!bill) return saidHere(failure);
    TVoidPayModel model(aDeps.context, aDeps.store, aDeps.dialogs, aDeps.lookups, aDeps.engine, std::move(*bill),
                        aRemarks);
    if (model.Tenders().empty()) return {TVoidOutcome::Refused, {}, {}};
    TfrmVoid screen(aDeps.env, model, aDeps.parent);
    screen.exec();
    return saidHere(model.VoidResult());
}

}  // namespace pos
