#include "payment/ui/VoidScreen.h"

#include "payment/VoidPayModel.h"
#include "payment/ui/TfrmVoid.h"

namespace pos {

TVoidResult RunVoidScreen(TVoidDeps& aDeps, const TVoidChoice& aChoice, const std::string& aRemarks)
{
    TVoidResult failure;
    std::optional<TStoredVoidBill> bill = ReadVoidBill(aDeps.engine, aDeps.dialogs, aChoice, failure);
    if (!bill) return failure;
    TVoidPayModel model(aDeps.context, aDeps.store, aDeps.dialogs, aDeps.lookups, aDeps.engine, std::move(*bill),
                        aRemarks);
    if (model.Tenders().empty()) return {TVoidOutcome::Refused, {}, {}};
    TfrmVoid screen(aDeps.env, model, aDeps.parent);
    screen.exec();
    return model.VoidResult();
}

}  // namespace pos
