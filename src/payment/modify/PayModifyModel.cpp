#include "payment/modify/PayModifyModel.h"

#include "payment/PayModelParts.h"

#include <algorithm>
#include <charconv>

namespace pos {

using namespace paymodel;

TBillKey ModifyBillKey(const TModifyBill& aBill)
{
    std::int64_t number = 0;
    std::from_chars(aBill.billNo.data(), aBill.billNo.data() + aBill.billNo.size(), number);
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, number};
}

TPayModifyModel::TPayModifyModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                                 TLookups& aLookups, TPayModifier& aModifier, TModifyBill aBill,
                                 TCardApprovals& aApprovals, TPayLaunchers& aLaunchers)
    : TPayModel(aContext, aStore, aDialogs, aLookups, nothing, aApprovals, aLaunchers),
      modifier_(aModifier),
      bill_(std::move(aBill))
{
    // The group tender belongs to a bill sold with its group discount only.
    if (!EventMode()) {
        std::erase_if(tenders_, [](const TPayTender& t) { return t.kind == K::Event; });
        lines_.offeredKinds.clear();
        for (const TPayTender& tender : tenders_) lines_.offeredKinds.push_back(tender.code);
    }
    SetSumAmt(bill_.amount);
}

// What is left to pay, truncated to whole won; an account or card field
// proposes no negative amount.
Currency TPayModifyModel::proposedAmt(TPayKind aKind) const
{
    const TPaySummary s = Summary();
    const Currency left = TruncNumber(s.due - s.received, 1);
    return aKind != K::Cash && left < Currency() ? Currency() : left;
}

void TPayModifyModel::enterPanel(TPayKind aKind)
{
    if (aKind != K::Cash) return TPayModel::enterPanel(aKind);
    proposeAmount(K::Cash);
    moveFocus(F::CashAmt, false);
    selectAll_ = true;
}

// A typed identity number asks for the guest's own receipt unless the
// cashier chooses "사업자" after it.
void TPayModifyModel::changed(TPayField aField)
{
    TPayModel::changed(aField);
    if (aField == F::CashNo) cashIndividual_ = true;
}

// The receipt's cash is on its line: nothing is proposed again.
void TPayModifyModel::cashReceiptAdded()
{
    setText(F::CashNo, "");
    setText(F::CashAmt, "0");
    moveFocus(F::CashAmt, false);
    selectAll_ = true;
}

bool TPayModifyModel::mayAddEventLine()
{
    if (EventMode()) return true;
    dialogs_.ErrBox(kMsgNoEventOnBill, true);
    return false;
}

// Only the group the bill was sold with; the terminal's own event is not
// touched.
bool TPayModifyModel::takeEvent(const std::string& aEventNo, const TEventInfo&)
{
    if (aEventNo == bill_.eventNo) return true;
    dialogs_.ErrBox(kMsgOtherEvent, true);
    return false;
}

// The lists settle when they equal the bill's amount exactly: the modifier
// replaces the old payment with them, in one piece.
bool TPayModifyModel::settle()
{
    const Currency total = listTotal();
    if (!sale() || total != lines_.due) return false;
    TPayLines lines = lines_;
    lines.received = total;
    lines.change = Currency();
    handed_ = lines;
    modifyResult_ = modifier_.Run(bill_, lines);
    switch (modifyResult_.outcome) {
    case TModifyOutcome::Modified: {
        TPaySummary summary;
        summary.due = summary.received = total;
        for (TPayKind kind : kPayKinds)
            summary.kinds[static_cast<std::size_t>(KindIndex(kind))] = PayListSum(lines_, kind);
        settled_ = summary;
        lines_ = lines;
        result_ = TPayResult::Settled;
        return true;
    }
    case TModifyOutcome::Unknown:
        // Whether the bill was changed is the server's to tell: the screen
        // closes and its caller says so; nothing here is undone.
        result_ = TPayResult::Cancelled;
        return true;
    case TModifyOutcome::NotStored:
        if (modifyResult_.unfinished) {
            // The old tender is cancelled already: the new approvals are the
            // bill's payment and must not be cancelled on this screen. It
            // closes, and the modification is completed by the leftover
            // settling its caller runs (or at the next start).
            if (!modifyResult_.message.empty()) dialogs_.ErrBox(modifyResult_.message, true);
            result_ = TPayResult::Cancelled;
            return true;
        }
        break;
    case TModifyOutcome::Refused: break;
    }
    if (!modifyResult_.message.empty()) dialogs_.ErrBox(modifyResult_.message, true);
    if (modifyResult_.selectKind != 0)
        if (const std::optional<TPayKind> kind = PayKindOf(context_, modifyResult_.selectKind)) Select(*kind);
    return false;
}

}  // namespace pos
