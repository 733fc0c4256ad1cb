#include "payment/VoidPayModel.h"

#include "core/IdentityNumbers.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <charconv>

namespace pos {

namespace {

using F = TPayField;
using K = TPayKind;

std::int64_t codeOf(const std::string& aPayCode)
{
    std::int64_t code = -1;
    std::from_chars(aPayCode.data(), aPayCode.data() + aPayCode.size(), code);
    return code;
}

}  // namespace

std::string AskEasyCheckCancelled(const TVoidPayment& aPayment)
{
    // The payment row keeps the card number masked already.
    return "이지체크 카드 " + aPayment.detail2 + " " + FormatThousands(aPayment.amount) +
           "원은 이 단말기에서 취소할 수 없습니다.\r이지체크 단말기에서 승인을 취소하고 [예]를 누르십시오.\r"
           "[아니요]를 누르면 VOID를 중단합니다.";
}

bool TVoidDialogQuestions::RefundFailedCardAsCash(const TVoidCard&, const std::string& aCode,
                                                  const std::string& aMessage)
{
    dialogs_.ErrBox(kMsgCardError + MaskNumbersForLog(aMessage) + "(" + aCode + ")", true);
    return dialogs_.AskBox(kAskRefundFailedCard);
}

bool TVoidDialogQuestions::EasyCheckCancelled(const TVoidPayment& aPayment)
{
    return dialogs_.AskBox(AskEasyCheckCancelled(aPayment));
}

bool TVoidDialogQuestions::RetryCashReceiptCancel(const TVoidCashReceipt&, const std::string& aCode,
                                                  const std::string& aMessage)
{
    dialogs_.ErrBox(kMsgCashError + MaskNumbersForLog(aMessage) + "(" + aCode + ")", true);
    return dialogs_.AskBox(kAskRetryCashReceiptCancel);
}

std::optional<TStoredVoidBill> ReadVoidBill(TVoidEngine& aEngine, DialogService& aDialogs, const TVoidChoice& aChoice,
                                            TVoidResult& aFailure)
{
    std::string message;
    std::optional<TStoredVoidBill> bill = aEngine.Read(aChoice, message);
    if (!bill) {
        aFailure = {TVoidOutcome::Refused, message.empty() ? kMsgVoidReadFailed : message, {}};
        aDialogs.ErrBox(aFailure.message, true);
    }
    return bill;
}

TVoidPayModel::TVoidPayModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs,
                             TLookups& aLookups, TVoidEngine& aEngine, TStoredVoidBill aBill, std::string aRemarks)
    : TPayModel(aContext, aStore, aDialogs, aLookups, nothing, nothing, nothing),
      engine_(aEngine),
      bill_(std::move(aBill)),
      remarks_(std::move(aRemarks))
{
    SetSumAmt(-bill_.LinesTotal());
    fill();
}

// The stored payments into the lists of their kinds, as the payment screen
// shows such lines.
void TVoidPayModel::fill()
{
    for (std::size_t i = 0; i < bill_.payments.size(); ++i) {
        const TVoidPayment& p = bill_.payments[i];
        const std::int64_t code = codeOf(p.payCode);
        std::optional<K> kind = code == context_.giPayPrepay ? std::optional<K>(K::Credit) : PayKindOf(context_, code);
        if (kind == K::Card && p.detail1 == kEasyCheckAgreeNo) kind = K::EasyCheck;
        if (!kind || !Offers(*kind)) {
            unlisted_.push_back(i);
            continue;
        }
        switch (*kind) {
        case K::Cash: {
            TPayCashList line;
            line.ManYNName = p.detail2.empty() ? "현금" : "영수증";
            line.CardName = p.detail2;
            line.CardNo = p.detail2;
            line.AgreeNo = p.detail1;
            line.AgreeAmt = line.Amt = p.amount;
            line.AgreeDate = bill_.saleDate;
            lines_.cash.push_back(line);
            break;
        }
        case K::Card:
        case K::EasyCheck: {
            TPayCardList line;
            line.CardNo = p.detail2;  // stored masked
            line.AgreeNo = p.detail1;
            line.Amt = p.amount;
            line.BankName = p.detail3;
            (*kind == K::Card ? lines_.card : lines_.easyCheck).push_back(line);
            break;
        }
        case K::Room: lines_.room.push_back({{}, p.detail1, p.detail2, {}, {}, {}, p.amount, {}, {}, 0}); break;
        case K::Locker: lines_.locker.push_back({{}, p.detail1, p.detail2, {}, {}, p.amount, 0}); break;
        case K::Event: lines_.event.push_back({p.detail1, p.detail2, {}, {}, {}, p.amount}); break;
        case K::GiftCard: lines_.giftCard.push_back({p.detail1, p.detail2, {}, {}, p.amount}); break;
        case K::Credit: {
            TPayCreditList line;
            line.MemberNo = p.detail1;
            line.CustName = p.detail2;
            line.Amt = p.amount;
            lines_.credit.push_back(line);
            break;
        }
        }
        origins(*kind).push_back(i);
        current(*kind) = static_cast<int>(origins(*kind).size()) - 1;
    }
}

void TVoidPayModel::Show()
{
    if (tenders_.empty() || !open()) return;
    const auto withLines = std::find_if(tenders_.begin(), tenders_.end(),
                                        [&](const TPayTender& t) { return PayLineCount(lines_, t.kind) > 0; });
    Select(withLines != tenders_.end() ? withLines->kind : tenders_.front().kind);
}

Currency TVoidPayModel::unlistedTotal() const
{
    Currency total;
    for (const std::size_t i : unlisted_) total += bill_.payments[i].amount;
    return total;
}

// Each tender shows minus what its list gives back; the change ("거 스 름")
// is what is still to be given back for the voided lines.
TPaySummary TVoidPayModel::Summary() const
{
    TPaySummary s;
    s.due = lines_.due;
    s.received = -unlistedTotal();
    for (const TPayTender& tender : tenders_) {
        const Currency amount = -PayListSum(lines_, tender.kind);
        s.kinds[static_cast<std::size_t>(KindIndex(tender.kind))] = amount;
        s.received += amount;
    }
    s.change = s.received - s.due;
    return s;
}

bool TVoidPayModel::Enabled(TPayField aField) const { return aField == F::CashAmt && open(); }

bool TVoidPayModel::VoidEnabled() const { return open() && Summary().change == Currency(); }

TVoidPlan TVoidPayModel::Plan() const
{
    TVoidPlan plan;
    plan.payments = unlisted_;
    for (const K kind : kPayKinds) {
        const std::vector<std::size_t>& from = origins_[static_cast<std::size_t>(KindIndex(kind))];
        for (std::size_t row = 0; row < from.size(); ++row) {
            if (from[row] != kTyped)
                plan.payments.push_back(from[row]);
            else
                plan.cashRefund += lines_.cash[row].Amt;
        }
    }
    std::sort(plan.payments.begin(), plan.payments.end());
    return plan;
}

// The cash panel proposes what is still to be given back; the other panels
// only show their lines.
void TVoidPayModel::enterPanel(TPayKind aKind)
{
    if (aKind != K::Cash) return moveFocus(F::None, false);
    const Currency left = Summary().change;
    setText(F::CashAmt, std::to_string((left > Currency() ? left : Currency()).truncWon()));
    moveFocus(F::CashAmt, false);
    selectAll_ = true;
}

// Enter in the cash amount adds the typed amount as a cash refund.
void TVoidPayModel::Enter(TPayField aField)
{
    if (!open() || aField != F::CashAmt) return;
    const Currency amount = typedAmt(F::CashAmt).abs();
    if (amount == Currency()) return;
    TPayCashList line;
    line.ManYNName = "현금";
    line.AgreeAmt = line.Amt = amount;
    line.AgreeDate = context_.gsToday;
    lines_.cash.push_back(line);
    origins(K::Cash).push_back(kTyped);
    current(K::Cash) = static_cast<int>(lines_.cash.size()) - 1;
    enterPanel(K::Cash);
}

// A deleted line is a payment the void does not give back: nothing is
// cancelled here.
void TVoidPayModel::deleteLine(TPayKind aKind)
{
    const int row = Current(aKind);
    if (!open() || row < 0 || row >= static_cast<int>(origins(aKind).size())) return;
    origins(aKind).erase(origins(aKind).begin() + row);
    eraseCurrent(aKind);
    if (selected_ == aKind) enterPanel(aKind);
}

void TVoidPayModel::VoidClick()
{
    if (!VoidEnabled()) return;
    voidResult_ = engine_.Run(bill_, Plan(), remarks_);
    switch (voidResult_.outcome) {
    case TVoidOutcome::Voided: result_ = TPayResult::Settled; break;
    case TVoidOutcome::Unknown: result_ = TPayResult::Cancelled; break;
    case TVoidOutcome::Refused:
    case TVoidOutcome::NotStored:
        // Cancellations a failed attempt made stay journalled for this bill:
        // pressing again reuses them, and none is ever charged again.
        if (!voidResult_.message.empty()) dialogs_.ErrBox(voidResult_.message, true);
        selectRefusedAccount();
        break;
    }
}

// An account that can no longer take its payment back is shown to the
// cashier on its own tender.
void TVoidPayModel::selectRefusedAccount()
{
    if (voidResult_.selectKind == 0) return;
    if (const std::optional<TPayKind> kind = PayKindOf(context_, voidResult_.selectKind)) Select(*kind);
}

// Nothing has been sent from this screen before the void button; a failed
// attempt's cancellations stay with the journal, which never charges them
// again and lists them as "VOID 미완료" when the void is not run again.
bool TVoidPayModel::CloseQuery()
{
    if (open()) result_ = TPayResult::Cancelled;
    return true;
}

}  // namespace pos
