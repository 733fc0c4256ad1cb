// The payment screen's close rules: when the lines settle the bill (the
// recording stores the payment) and when the screen may close without one.

#include "payment/PayModelParts.h"

namespace pos {

using namespace paymodel;

// The lines cover the bill: the recording stores the payment. On a return
// the refund may exceed the bill only by less than the cash refunded.
bool TPayModel::settle()
{
    const Currency total = listTotal();
    const Currency cash = PayListSum(lines_, K::Cash);
    const Currency due = lines_.due;
    const bool covered = sale() ? total >= due : (total == due || (total < due && cash < total - due));
    if (!covered) return false;

    TPayLines lines = lines_;
    lines.received = total;
    lines.change = total - due;
    const TPaySaveResult saved = recorder_.SavePayData(lines);
    if (!saved.saved) {
        if (const std::optional<TPayKind> kind = PayKindOf(context_, saved.selectKind); kind && saved.selectKind != 0)
            Select(*kind);
        return false;
    }
    TPaySummary summary;
    summary.due = due;
    summary.received = total;
    summary.change = total - due;
    for (TPayKind kind : kPayKinds) summary.kinds[static_cast<std::size_t>(KindIndex(kind))] = PayListSum(lines_, kind);
    settled_ = summary;
    lines_ = lines;
    result_ = TPayResult::Settled;
    return true;
}

// ---------------------------------------------------------------- closing

// Approvals left on the lines are not forgotten: the screen closes without
// a payment, and the settlement undoes what the card company approved for
// the bill (the approval journal's leftover run) and tells the cashier.
// EasyCheck slips were paid on the separate terminal and can be cancelled
// only there: the cashier confirms leaving them.
bool TPayModel::CloseQuery()
{
    if (!open()) return true;
    if (!lines_.card.empty() && dialogs_.AskBox(kAskCancelCards)) {
        cancelAllCards();
        return false;
    }
    if (hasCashReceipt() && dialogs_.AskBox(kAskCancelCash)) {
        cancelAllCash();
        return false;
    }
    if (!lines_.easyCheck.empty() && !dialogs_.AskBox(kAskLeaveEasyCheck)) return false;
    result_ = TPayResult::Cancelled;
    return true;
}

}  // namespace pos
