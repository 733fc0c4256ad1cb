// The cash tender of the payment model: plain cash, the cash tendered
// question, cash receipts and their cancellation.

#include "payment/PayModelParts.h"

#include "core/IdentityNumbers.h"
#include "payment/CashTendered.h"

namespace pos {

using namespace paymodel;

void TPayModel::enterCashAmt()
{
    if (typedAmt(F::CashAmt) != Currency() || lines_.due != Currency()) {
        moveFocus(F::CashNo);
        return;
    }
    // A bill of 0 is settled with a cash line of 0 at once.
    TPayCashList line;
    line.ManYNName = "현금";
    line.AgreeDate = context_.gsToday;
    addLine(K::Cash, lines_.cash, line);
}

void TPayModel::enterCashNo()
{
    if (sale() && !CashTenderedConfirmed(dialogs_, typedAmt(F::CashAmt).abs(), Summary().change,
                                         context_.giLargestBanknote))
        return moveFocus(F::CashAmt);
    if (!Trim(Text(F::CashNo)).empty()) {
        if (cardRules_.CheckCashIdentity(Text(F::CashNo))) return execCash();
        selectAll_ = true;  // the cashier types the number again
        return;
    }
    const Currency amount = typedAmt(F::CashAmt).abs();
    if (amount == Currency() && lines_.due != Currency()) {
        moveFocus(F::CashAmt);  // nothing to take
        return;
    }
    TPayCashList line;
    line.ManYNName = "현금";
    line.AgreeAmt = line.Amt = signedAmt(amount);
    line.AgreeDate = context_.gsToday;
    if (addLine(K::Cash, lines_.cash, line)) return;
    enterPanel(K::Cash);
}

void TPayModel::execCash()
{
    const Currency cash = TruncNumber(typedAmt(F::CashAmt).abs(), 1);
    const Currency change = Summary().change;
    // The receipt covers the part of the cash that pays the bill.
    Currency receipt = cash;
    if (sale() && change > Currency()) receipt -= change;
    if (!sale() && change < Currency()) receipt += change;
    if (receipt <= Currency()) return moveFocus(F::CashAmt);

    TCashRequest request;
    request.Approval = sale();
    request.Individual = cashIndividual_;
    request.Identity = Text(F::CashNo);
    request.Amount = receipt;
    const TCashAnswer answer = approvals_.ApproveCash(request);
    if (answer.Outcome == TApprovalOutcome::Approved) {
        TPayCashList line = answer.Line;
        line.AgreeNo = TrimCopy(line.AgreeNo);
        line.ManYNName = line.AgreeNo.empty() ? "현금" : (request.Individual ? "개인" : "사업자");
        line.CardName = CashToString(request.Identity, true);
        line.AgreeAmt = signedAmt(receipt);
        line.Amt = signedAmt(cash);
        line.ManYN = request.Individual;
        line.Track2 = request.Identity;
        line.CardNo = GetCreditCardNo(request.Identity);
        if (!addLine(K::Cash, lines_.cash, line)) cashReceiptAdded();
        return;
    }
    dialogs_.ErrBox(kMsgCashError + MaskNumbersForLog(answer.Message) + "(" + answer.ErrCode + ")", true);
    enterPanel(K::Cash);
}

bool TPayModel::hasCashReceipt() const
{
    return std::any_of(lines_.cash.begin(), lines_.cash.end(), [](const TPayCashList& l) { return !l.AgreeNo.empty(); });
}

// Deletes the current cash line, cancelling its receipt first. True when
// the line went.
bool TPayModel::cancelCash(bool aByCashier)
{
    const int row = Current(K::Cash);
    if (row < 0 || row >= static_cast<int>(lines_.cash.size())) return false;
    const TPayCashList line = lines_.cash[static_cast<std::size_t>(row)];
    if (line.CardNo.empty()) {  // plain cash
        eraseCurrent(K::Cash);
        return true;
    }
    if (aByCashier && !dialogs_.AskBox(line.CardName + kAskCancelCashReceipt)) return false;
    TCashRequest request;
    request.Approval = !sale();
    request.Individual = line.ManYN;
    request.Identity = line.Track2;
    request.Amount = line.AgreeAmt.abs();
    request.OrgAgreeNo = line.AgreeNo;
    request.OrgAgreeDate = line.AgreeDate;
    const TCashAnswer answer = approvals_.CancelCash(request);
    const bool approved = answer.Outcome == TApprovalOutcome::Approved;
    if (!approved) {
        dialogs_.ErrBox(kMsgCashError + MaskNumbersForLog(answer.Message) + "(" + answer.ErrCode + ")", true);
        return false;
    }
    eraseCurrent(K::Cash);
    return true;
}

// The screen's run over the cash lines from the last: each receipt is
// cancelled and its line removed; a plain cash line is removed and ends it.
// A receipt whose cancellation fails stays, and the cashier is told.
void TPayModel::cancelAllCash()
{
    Select(K::Cash);
    bool kept = false;
    for (int row = static_cast<int>(lines_.cash.size()) - 1; row >= 0; --row) {
        current(K::Cash) = row;
        const bool plain = lines_.cash[static_cast<std::size_t>(row)].CardNo.empty();
        if (!cancelCash(false)) kept = true;
        if (plain) break;
    }
    if (kept) dialogs_.MsgBox(kMsgCancelKept);
    reenterPanel(K::Cash);
}

void TPayModel::CashManClick(bool aIndividual)
{
    if (open()) cashIndividual_ = aIndividual;
}

}  // namespace pos
