/*
 * Implements the payment screen's launcher and its two adapters. TPayWaitingApprovals forwards
 * each card and cash-receipt request to the wrapped approvals while the attached screen shows its
 * waiting panel. TPayScreenLaunchers forwards look-ups to the guest lists and the reason dialog.
 * RunPayScreen wires both into a TPayModel, shows TfrmPay modally and reports whether the model
 * settled.
 */
#include "payment/ui/PayScreen.h"

#include "payment/ui/TfrmPay.h"
#include "payment/ui/TfrmRemark.h"

namespace pos {

template <class Answer, class Call>
Answer TPayWaitingApprovals::waiting(bool aCard, Call aCall)
{
    // screen_ is a QPointer, so it is null before Attach or after the screen is destroyed. In that
    // case the request runs with no panel.
    if (screen_) screen_->ShowExecute(aCard, true);
    // The panel goes again whatever the flow does.
    struct Restore {
        QPointer<TfrmPay>& screen;
        bool card;
        // The guard's destructor hides the panel and lifts the block on a normal return and on an
        // exception alike. This pairs each show with exactly one hide.
        ~Restore()
        {
            if (screen) screen->ShowExecute(card, false);
        }
    } restore{screen_, aCard};
    return aCall();
}

TCardAnswer TPayWaitingApprovals::ApproveCard(const TCardRequest& aRequest)
{
    // true picks the credit-card panel. The cash calls below pass false to get the cash-receipt
    // panel.
    return waiting<TCardAnswer>(true, [&] { return approvals_.ApproveCard(aRequest); });
}

TCardAnswer TPayWaitingApprovals::CancelCard(const TCardRequest& aRequest)
{
    return waiting<TCardAnswer>(true, [&] { return approvals_.CancelCard(aRequest); });
}

TCashAnswer TPayWaitingApprovals::ApproveCash(const TCashRequest& aRequest)
{
    return waiting<TCashAnswer>(false, [&] { return approvals_.ApproveCash(aRequest); });
}

TCashAnswer TPayWaitingApprovals::CancelCash(const TCashRequest& aRequest)
{
    return waiting<TCashAnswer>(false, [&] { return approvals_.CancelCash(aRequest); });
}

bool TPayScreenLaunchers::GetRoomList(std::string& aRoomNo) { return lists_.GetRoomList(aRoomNo); }

bool TPayScreenLaunchers::GetGolfList(std::string& aLockerNo, std::string& aMemberNo, bool aMustCome)
{
    return lists_.GetGolfList(aLockerNo, aMemberNo, aMustCome);
}

bool TPayScreenLaunchers::GetEventList(TEventChoice& aChoice) { return lists_.GetEventList(aChoice); }

bool TPayScreenLaunchers::GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize,
                                     bool aDefMsg)
{
    return pos::GetRemarks(env_, dialogs_, aCaption, aRemarks, aMustInputSize, aDefMsg, parent_);
}

bool RunPayScreen(TPayDeps& aDeps, Currency aDue, TPaySummary* aSummary)
{
    TPayWaitingApprovals approvals(aDeps.approvals);
    TPayModel model(aDeps.context, aDeps.store, aDeps.dialogs, aDeps.lookups, aDeps.recorder, approvals,
                    aDeps.launchers);
    if (model.Tenders().empty()) return false;
    // The due amount is set after the tender check and before the screen is built, so the screen's
    // first draw already has it.
    model.SetSumAmt(aDue);
    TfrmPay screen(aDeps.env, model, aDeps.parent);
    approvals.Attach(&screen);
    screen.exec();
    // The summary is copied whatever the result, so a payment that did not settle still fills
    // aSummary.
    if (aSummary != nullptr) *aSummary = model.Summary();
    return model.Result() == TPayResult::Settled;
}

}  // namespace pos
