// The card and EasyCheck tenders of the payment model: the card handed over
// from the sale screen, card numbers, swipes and expiries, approvals, refunds,
// cancellations and the EasyCheck slips.

#include "payment/PayModelParts.h"

#include "core/IdentityNumbers.h"

namespace pos {

using namespace paymodel;

// A card swiped on the sale screen: the card panel takes it as a swipe of
// its own, so the approval sends the track and the line is not keyed in.
void TPayModel::handOverCard()
{
    const std::string track = context_.gsTempMemberNo;
    context_.gsTempMemberNo.clear();
    std::string cardNo, validThru;
    if (!cardRules_.GetCreditCardInfo(track, cardNo, validThru, true)) return;
    setText(F::CardNo, cardNo);
    setText(F::CardValidThru, validThru);
    enabled_[FieldIndex(F::CardValidThru)] = false;
    cardTrack_[kCardSlot] = keptTrack(track);
    context_.gsCardTrack2.clear();  // the panel keeps the track it needs; nothing else holds it
    moveFocus(F::CardHalbuMonth, false);
}


// Enter in a card number field: a swipe (more than 18 characters) gives
// number and expiry; a typed number asks for the expiry.
void TPayModel::enterCardNo(TPayKind aKind)
{
    const TCardFields f = cardFields(aKind);
    const std::string typed = Text(f.number);
    if (typed.size() > 18) {
        std::string cardNo, validThru;
        if (cardRules_.GetCreditCardInfo(typed, cardNo, validThru, true)) {
            setText(f.number, cardNo);
            setText(f.validThru, validThru);
            enabled_[FieldIndex(f.validThru)] = false;
            cardTrack_[trackSlot(aKind)] = aKind == K::Card ? keptTrack(typed) : typed;
        }
    }
    if (StringToInteger(Text(f.validThru)) > 100) {
        moveFocus(f.halbu);
    } else {
        enabled_[FieldIndex(f.validThru)] = true;  // a keyed-in card
        moveFocus(f.validThru);
    }
}

void TPayModel::enterHalbuMonth()
{
    if (sale())
        execCard();
    else
        moveFocus(F::CardAgreeNo);  // a refund needs the original approval number
}

// A card paid on the EasyCheck terminal: registered here, never approved.
void TPayModel::addEasyCheck()
{
    const Currency amount = typedAmt(F::EasyCheckAmt);
    const std::string cardNo = Text(F::EasyCheckNo);
    const std::int64_t validThru = StringToInteger(Text(F::EasyCheckValidThru));
    if (amount == Currency()) return moveFocus(F::EasyCheckAmt);
    if (!cardNumberLength(cardNo)) return moveFocus(F::EasyCheckNo);
    if (validThru < 100) {
        enabled_[FieldIndex(F::EasyCheckValidThru)] = true;
        return moveFocus(F::EasyCheckValidThru);
    }
    if (amount < Currency() || !dialogs_.AskBox(kAskEasyCheck)) return;
    if (StringToInteger(Text(F::EasyCheckHalbuMonth)) == 1) setText(F::EasyCheckHalbuMonth, "0");
    const TCardCompanyInfo company = cardRules_.GetCardCompanyInfo(cardNo);
    TPayCardList line;
    line.CardNo = cardNo;
    line.VaildThru = slashedExpiry(Text(F::EasyCheckValidThru));
    line.HalbuMonth = std::to_string(StringToInteger(Text(F::EasyCheckHalbuMonth))) + "개월";
    line.AgreeNo = kEasyCheckAgreeNo;
    line.Amt = signedAmt(amount);
    line.AgreeDate = context_.gsToday;
    line.CompanyCode = company.CompCode;
    line.CompanyName = cutName(company.CompName, 20);
    line.BankCode = company.IssueCode;
    line.BankName = cutName(company.IssueName, 20);
    line.CardJoinNo = company.JoinNo;
    line.TrackTwo = cardTrack_[kEasyCheckSlot];
    line.KeyIn = Enabled(F::EasyCheckValidThru);
    line.SignYN = false;
    if (addCardLine(K::EasyCheck, line)) return;
    moveFocus(F::EasyCheckAmt);
}

// ---------------------------------------------------------------- card approvals

void TPayModel::execCard()
{
    const Currency amount = typedAmt(F::CardAmt);
    const std::string cardNo = Text(F::CardNo);
    const std::int64_t validThru = StringToInteger(Text(F::CardValidThru));
    if (amount <= Currency()) return moveFocus(F::CardAmt);
    // Change is given out of cash and vouchers only, however the cashier
    // got here (Enter in the amount field checks it too, a touch on the card
    // number does not): an amount beyond is reset to what is left to pay,
    // and the cashier sees it before asking again.
    if (changeBeyondCash()) {
        setText(F::CardAmt, "0");  // what is left to pay counts the field's own amount
        setText(F::CardAmt, wholeText(remainingAmt()));
        return;
    }
    if (!cardNumberLength(cardNo)) return moveFocus(F::CardNo);
    if (validThru < 100) {
        enabled_[FieldIndex(F::CardValidThru)] = true;
        return moveFocus(F::CardValidThru);
    }
    if (!sale() && StringToInteger(Text(F::CardAgreeNo)) == 0) return moveFocus(F::CardAgreeNo);
    if (StringToInteger(Text(F::CardHalbuMonth)) < 2) setText(F::CardHalbuMonth, "0");

    TCardRequest request;
    request.Approval = sale();
    request.CardNo = cardNo;
    request.ValidThru = LPad(std::to_string(validThru), 4, '0');
    request.KeyIn = Enabled(F::CardValidThru) || cardTrack_[kCardSlot].empty();
    // A keyed card is checked before anything is sent; a refund cancels an
    // approval of a card that may have expired since.
    if (request.KeyIn && !cardRules_.CheckKeyedCard(request.CardNo, request.ValidThru, sale()))
        return moveFocus(F::CardNo);
    request.CardData = request.KeyIn ? cardNo + "=" + request.ValidThru : cardTrack_[kCardSlot];
    request.Amount = TruncNumber(amount, 1);
    request.HalbuMonth = static_cast<int>(StringToInteger(Text(F::CardHalbuMonth)));
    if (!sale()) request.OrgAgreeNo = TrimCopy(Text(F::CardAgreeNo));

    const TCardAnswer answer = approvals_.ApproveCard(request);
    if (answer.Outcome == TApprovalOutcome::Approved) {
        if (answer.DedicatedLine) dialogs_.MsgBox(kMsgDedicatedLine);
        TPayCardList line = answer.Line;
        line.CardNo = request.CardNo;
        line.VaildThru = slashedExpiry(request.ValidThru);
        line.HalbuMonth = std::to_string(request.HalbuMonth) + "개월";
        line.AgreeNo = TrimCopy(line.AgreeNo);
        line.Amt = signedAmt(request.Amount);
        line.OldAgreeNo = request.OrgAgreeNo;
        line.CompanyName = cutName(line.CompanyName, 20);
        line.BankName = cutName(line.BankName, 20);
        line.CardJoinNo = TrimCopy(line.CardJoinNo);
        line.TrackTwo = request.CardData;
        line.KeyIn = request.KeyIn;
        if (addCardLine(K::Card, line)) return;
        proposeAmount(K::Card);
    } else if (cardRefused(answer, request)) {
        return;
    }
    moveFocus(F::CardNo);  // cleared for the next card
}

// A refused (or unanswered) new card line. True when the focus went
// elsewhere (EasyCheck, or a refund stored anyway).
bool TPayModel::cardRefused(const TCardAnswer& aAnswer, const TCardRequest& aRequest)
{
    dialogs_.ErrBox(kMsgCardError + MaskNumbersForLog(aAnswer.Message) + "(" + aAnswer.ErrCode + ")", true);
    // An unanswered request may have been approved: nothing is offered that
    // would charge the card a second time.
    if (aAnswer.Outcome != TApprovalOutcome::Refused) return false;
    if (sale()) {
        // A communication failure: the card may go through the EasyCheck
        // terminal. A card that approved less than asked would there too.
        if (hasDigit(aAnswer.ErrCode) || aAnswer.ErrCode == kCodeOtherAmount || !Offers(K::EasyCheck) ||
            !dialogs_.AskBox(kAskPayEasyCheck))
            return false;
        copyCardToEasyCheck();
        return true;
    }
    // A refund of a slip the card company already cancelled may be stored anyway.
    if (aAnswer.ErrCode != kCodeAlreadyCancelled || !dialogs_.AskBox(kAskForceRefund)) return false;
    const TCardCompanyInfo company = cardRules_.GetCardCompanyInfo(aRequest.CardNo);
    TPayCardList line;
    line.CardNo = aRequest.CardNo;
    line.VaildThru = slashedExpiry(aRequest.ValidThru);
    line.HalbuMonth = std::to_string(aRequest.HalbuMonth) + "개월";
    line.AgreeNo = aRequest.OrgAgreeNo;
    line.Amt = signedAmt(aRequest.Amount);
    line.AgreeDate = context_.gsToday;
    line.OldAgreeNo = aRequest.OrgAgreeNo;
    line.CompanyCode = company.CompCode;
    line.CompanyName = cutName(company.CompName, 20);
    line.BankCode = company.IssueCode;
    line.BankName = cutName(company.IssueName, 20);
    line.CardJoinNo = company.JoinNo;
    line.TrackTwo = aRequest.CardData;
    line.KeyIn = aRequest.KeyIn;
    line.SignYN = false;
    if (addCardLine(K::Card, line)) return true;
    moveFocus(F::CardAmt);
    return true;
}

void TPayModel::copyCardToEasyCheck()
{
    const std::string amount = Text(F::CardAmt), cardNo = Text(F::CardNo), validThru = Text(F::CardValidThru),
                      halbu = Text(F::CardHalbuMonth), track = cardTrack_[kCardSlot];
    const bool keyIn = Enabled(F::CardValidThru);
    Select(K::EasyCheck);
    setText(F::EasyCheckAmt, amount);
    setText(F::EasyCheckNo, cardNo);
    setText(F::EasyCheckValidThru, validThru);
    enabled_[FieldIndex(F::EasyCheckValidThru)] = keyIn;
    setText(F::EasyCheckHalbuMonth, halbu);
    cardTrack_[kEasyCheckSlot] = track;
    moveFocus(F::EasyCheckHalbuMonth, false);
}

// Cancels the current card line's approval (the cashier's delete, or one
// step of the cancel-all run). True when the line went.
bool TPayModel::cancelCard(bool aByCashier)
{
    const int row = Current(K::Card);
    if (row < 0 || row >= static_cast<int>(lines_.card.size())) return false;
    const TPayCardList line = lines_.card[static_cast<std::size_t>(row)];
    if (aByCashier && !dialogs_.AskBox(MaskForLog(line.CardNo) + kAskCancelCard)) return false;

    TCardRequest request;
    request.Approval = !sale();  // a sale's approval is cancelled; a refund is undone by a new approval
    request.CardNo = line.CardNo;
    request.ValidThru = GetOnlyNumber(line.VaildThru);
    request.KeyIn = line.KeyIn;
    request.CardData = line.KeyIn ? line.CardNo + "=" + request.ValidThru : line.TrackTwo;
    request.Amount = line.Amt.abs();
    request.HalbuMonth = static_cast<int>(StringToInteger(GetOnlyNumber(line.HalbuMonth)));
    if (sale()) request.OrgAgreeNo = line.AgreeNo;

    const TCardAnswer answer = approvals_.CancelCard(request);
    const bool approved = answer.Outcome == TApprovalOutcome::Approved;
    if (approved && answer.DedicatedLine) dialogs_.MsgBox(kMsgDedicatedLine);
    if (!approved) {
        // The line stays: the card stands charged until a cancellation goes
        // through, or the bill is settled with it.
        dialogs_.ErrBox(kMsgCardError + MaskNumbersForLog(answer.Message) + "(" + answer.ErrCode + ")", true);
        return false;
    }
    eraseCurrent(K::Card);
    return true;
}

// The screen's run over the card lines from the last: each approval is
// cancelled and its line removed; a line whose cancellation fails stays, and
// the cashier is told that it did.
void TPayModel::cancelAllCards()
{
    Select(K::Card);
    bool kept = false;
    for (int row = static_cast<int>(lines_.card.size()) - 1; row >= 0; --row) {
        current(K::Card) = row;
        if (!cancelCard(false)) kept = true;
    }
    if (kept) dialogs_.MsgBox(kMsgCancelKept);
    reenterPanel(K::Card);
}


// The card list takes a second identical line (same number, expiry, amount
// and approval number: the card company handed the same approval back) as
// the one it has. EasyCheck lines all carry "이지체크" for a number, so two
// slips of one card and amount are two payments.
bool TPayModel::addCardLine(TPayKind aKind, const TPayCardList& aLine)
{
    std::vector<TPayCardList>& list = aKind == K::EasyCheck ? lines_.easyCheck : lines_.card;
    const bool known = aKind == K::Card && std::any_of(list.begin(), list.end(), [&](const TPayCardList& l) {
                           return l.CardNo == aLine.CardNo && l.VaildThru == aLine.VaildThru && l.Amt == aLine.Amt &&
                                  l.AgreeNo == aLine.AgreeNo;
                       });
    if (known) return settle();
    return addLine(aKind, list, aLine);
}

}  // namespace pos
