// The account tenders of the payment model: room charge, golf locker,
// group (event), house credit and gift vouchers, with their look-ups.

#include "payment/PayModelParts.h"

#include "store/MasterStore.h"

namespace pos {

using namespace paymodel;

// A member card read into a number field is reduced to its member number.
// False when the card is refused (expired): nothing is looked up.
bool TPayModel::reduceMemberCard(TPayField aField)
{
    const std::string typed = Text(aField);
    // Ten characters or fewer are taken as a member number already typed and left as they stand;
    // only longer input, a card read into the field, is reduced.
    if (typed.size() <= 10) return true;
    std::int64_t count = 0;
    const std::string number = cardRules_.GetCardNumber(typed, count);
    // An empty number from the card rules means the card was refused; the field's text is selected
    // so the cashier can type again.
    if (number.empty()) {
        selectAll_ = true;
        return false;
    }
    // Only the first ten characters of the card's number are kept as the member number.
    setText(aField, number.substr(0, 10));
    return true;
}

void TPayModel::enterRoomNo()
{
    // Enter works in two steps: while no room is held it looks the typed number up, and once room_
    // holds one it adds a line with the typed amount. A zero or negative amount adds nothing.
    if (room_) {
        const Currency amount = typedAmt(F::RoomAmt);
        if (amount <= Currency()) return;
        TPayRoomList line;
        line.RoomNo = roomNo_;
        line.MemberNo = room_->MemberNo;
        line.MemberName = room_->MemberName;
        line.ComeName = room_->ComeName;
        line.CheckIn = room_->CheckInDate;
        line.CheckOut = room_->CheckOutDate;
        line.Amt = signedAmt(amount);
        line.UpjangCode = room_->UpjangCode;
        line.RsvNo = room_->RsvNo;
        line.ManageNo = room_->ManageNo;
        if (addLine(K::Room, lines_.room, line)) return;
        moveFocus(F::RoomAmt);
        return;
    }
    std::string number(Trim(Text(F::RoomNo)));
    // More than five characters are read as a member number, and the member's room is looked up;
    // an unknown member leaves the number empty and the field untouched.
    if (number.size() > 5) {
        // A member number finds the member's room.
        const std::string memberNo = cardRules_.CheckMemberNo(number, true);
        number = memberNo.empty() ? std::string() : lookups_.GetRoomMemberInfo(memberNo);
        if (!memberNo.empty()) setText(F::RoomNo, number);
    }
    // Set before the look-ups, so that any look-up that fails leaves the text selected for
    // retyping.
    selectAll_ = true;
    if (number.empty()) return;
    // Room numbers are padded to five digits, so "312" becomes "00312".
    const std::string roomNo = LPad(number, 5, '0');
    TRoomInfo info;
    if (!lookups_.GetRoomInfo(roomNo, info)) return;
    // A room booked under a group is not charged here: the cashier is told, the group tender is
    // opened with the event number where it is offered, and room_ stays empty.
    if (!info.EventNo.empty()) {
        // The group's rooms are paid by the group.
        dialogs_.MsgBox(kMsgGroupRoom);
        if (Offers(K::Event)) {
            Select(K::Event);
            setText(F::EventNo, info.EventNo);
        }
        return;
    }
    room_ = info;
    roomNo_ = roomNo;
}

void TPayModel::enterLockerNo()
{
    if (locker_) {
        const Currency amount = typedAmt(F::LockerAmt);
        if (amount <= Currency()) return;
        // A bill takes at most one locker line; a second one is refused and the focus returns to
        // the amount.
        if (!lines_.locker.empty()) {
            dialogs_.ErrBox(kMsgOneLocker, true);
        } else {
            TPayLockerList line;
            line.LockerNo = Text(F::LockerNo);
            line.MemberNo = locker_->MemberNo;
            line.ComeName = locker_->ComeName;
            line.ComeTime = locker_->ComeTime;
            line.PassTime = locker_->PassTime;
            line.Amt = signedAmt(amount);
            line.Seq = locker_->LockerSeq;
            if (addLine(K::Locker, lines_.locker, line)) return;
        }
        moveFocus(F::LockerAmt);
        return;
    }
    selectAll_ = true;
    const std::string lockerNo(Trim(Text(F::LockerNo)));
    if (lockerNo.empty()) return;
    TLockerInfo info;
    if (!lookups_.GetLockerInfo(lockerNo, info)) return;
    // The hint is shown only when the locker has a member and the bill has no discount member yet;
    // the locker is taken either way.
    if (lockerMemberHint() && !info.MemberNo.empty() && store_.glDCMemberData.empty())
        dialogs_.MsgBox(kMsgLockerMember);
    locker_ = info;
}

void TPayModel::enterEventNo()
{
    if (event_) {
        const Currency amount = typedAmt(F::EventAmt);
        if (amount <= Currency()) return;
        if (mayAddEventLine()) {
            TPayEventList line;
            line.EventNo = eventNo_;
            line.EventName = event_->EventName;
            line.MemberNo = event_->MemberNo;
            line.MemberName = event_->MemberName;
            line.Remark = event_->Remark;
            line.Amt = signedAmt(amount);
            if (addLine(K::Event, lines_.event, line)) return;
        }
        moveFocus(F::EventAmt);
        return;
    }
    selectAll_ = true;
    std::string eventNo(Trim(Text(F::EventNo)));
    if (eventNo.empty()) return;
    TEventInfo info;
    // When takeEvent declines the change, the event is not taken and the next Enter looks it up
    // again.
    if (!lookups_.GetEventInfo(eventNo, info) || !takeEvent(eventNo, info)) return;
    setText(F::EventNo, eventNo);
    event_ = info;
    eventNo_ = eventNo;
    selectAll_ = true;
}

bool TPayModel::mayAddEventLine()
{
    // Event lines are added only in the context's event mode; otherwise an error is shown and
    // nothing is added.
    if (context_.gbEventMode) return true;
    dialogs_.ErrBox(kMsgEventNeedsDC, true);
    return false;
}

// Another group than the bill's: the bill's event changes only when the
// cashier says so. A bill without an event takes this one.
bool TPayModel::takeEvent(const std::string& aEventNo, const TEventInfo& aInfo)
{
    // Asks only when the bill already has a different event. On the same event, on no event, or on
    // the cashier's yes, the bill's event number, name, member code and guest type are replaced.
    if (!context_.gsEventNo.empty() && aEventNo != context_.gsEventNo &&
        !dialogs_.AskBox(AskChangeEvent(context_.gsEventNo, aEventNo)))
        return false;
    context_.gsEventNo = aEventNo;
    context_.gsEventName = aInfo.EventName;
    context_.gsEventMemberCode = aInfo.MemberCode;
    context_.gsEventMemberCodeName = aInfo.MemberCodeName;
    context_.gsEventGuestType = aInfo.GuestType;
    return true;
}

void TPayModel::enterGiftCardNo()
{
    const std::string typed(Trim(Text(F::GiftCardNo)));
    // A single digit from 1 to 5 acts as the matching voucher button, so "3" presses button index
    // 2.
    if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '5') {
        GiftCardClick(typed[0] - '1');
        return;
    }
    // The first Enter finds the voucher kind. An empty entry only selects the text, and an unknown
    // code shows an error. Once a kind is held, Enter moves on to the count.
    if (!giftCard_) {
        const TGiftCardKind* kind = GiftCardKindOf(giftPages_.Kinds(), typed);
        if (kind == nullptr) {
            if (!typed.empty()) dialogs_.ErrBox(kMsgNoGiftCard, true);
            selectAll_ = true;
            return;
        }
        giftCard_ = TGiftCardKind{typed, kind->Name, kind->Face};  // the voucher's own number
        updateGiftAmount();
    }
    moveFocus(F::GiftCardCount);
}

void TPayModel::enterGiftCardCount()
{
    // With no voucher kind chosen, the count cannot be priced, so the focus goes back to the
    // number.
    if (!giftCard_) return moveFocus(F::GiftCardNo);
    const Currency count(StringToInteger(Text(F::GiftCardCount)));
    if (count <= Currency()) return;
    TPayGiftCardList line;
    line.GiftCardNo = giftCard_->Code;
    line.GiftCardName = cutName(giftCard_->Name, 30);
    line.UnitAmt = giftCard_->Face;
    line.Count = signedAmt(count);
    // The count and the amount both take the bill's sign. For example, 3 vouchers with a face
    // value of 10,000 give an amount of 30,000.
    line.Amt = signedAmt(count * giftCard_->Face);
    if (addLine(K::GiftCard, lines_.giftCard, line)) return;
    moveFocus(F::GiftCardNo);
}

void TPayModel::enterCreditMemberNo()
{
    // The first Enter looks the customer up and checks the balance against the typed amount. On a
    // shortfall the customer stays looked up, so a smaller amount can be tried.
    if (!credit_) {
        selectAll_ = true;
        std::string memberNo(Trim(Text(F::CreditMemberNo)));
        TCreditInfo info;
        if (!lookups_.GetCreditInfo(memberNo, info)) return;
        setText(F::CreditMemberNo, memberNo);
        credit_ = info;
        creditNo_ = memberNo;
        if (!prepayCovers(typedAmt(F::CreditAmt).abs())) {
            dialogs_.ErrBox(kMsgPrepayShort, true);
            moveFocus(F::CreditAmt, false);  // the customer stays looked up: a smaller amount may do
            selectAll_ = true;
        }
        return;
    }
    const Currency amount = typedAmt(F::CreditAmt);
    // A negative amount is never taken. Zero is taken only when nothing is left due.
    if (amount < Currency() || (amount == Currency() && lines_.due != Currency())) return;
    // The balance is checked again for the amount that is charged now.
    if (!prepayCovers(amount)) {
        dialogs_.ErrBox(kMsgPrepayShort, true);
        moveFocus(F::CreditAmt, false);
        selectAll_ = true;
        return;
    }
    std::string reason;
    // Outside F&B outlets a remark is required, and cancelling the remark prompt adds no line.
    const bool fnb = store_.GetUpjangData(0, UpjangItem::UpjangType).asText() == context_.gsUpjangTypeFnB;
    if (!fnb && !launchers_.GetRemarks(kCaptionCreditRemarks, reason, 1, true)) return;
    TPayCreditList line;
    // Padded to ten digits, the same form that prepayCovers compares with.
    line.MemberNo = LPad(creditNo_, 10, '0');
    line.CustNo = credit_->CustNo;
    line.CustName = credit_->CustName;
    line.Remark = credit_->Remark;
    line.Amt = signedAmt(amount);
    line.PrepayAmt = credit_->PrepayAmt;
    line.RemainAmt = credit_->RemainAmt;
    line.Remarks = reason;
    if (addLine(K::Credit, lines_.credit, line)) return;
    moveFocus(F::CreditAmt);
}

// A customer who pays in advance and may not go beyond the balance: the
// balance covers aAmt together with what this bill already charges to it.
// A refund always may.
bool TPayModel::prepayCovers(Currency aAmt) const
{
    // No limit applies without a customer, on a return, without a prepaid amount, or when JustDo
    // is set. Otherwise, with a RemainAmt of 50,000, 30,000 already charged and 25,000 asked, the
    // total of 55,000 is refused.
    if (!credit_ || !sale() || credit_->PrepayAmt <= Currency() || credit_->JustDo) return true;
    Currency charged;
    for (const TPayCreditList& line : lines_.credit)
        if (line.MemberNo == LPad(creditNo_, 10, '0')) charged += line.Amt;
    return charged + aAmt <= credit_->RemainAmt;
}

void TPayModel::GiftCardClick(int aButton)
{
    // Clicks do nothing unless open() holds.
    if (!open()) return;
    const TGiftCardKind* kind = giftPages_.Button(aButton);
    // A button with no voucher kind behind it is ignored.
    if (kind == nullptr) return;
    const TGiftCardKind chosen = *kind;
    setText(F::GiftCardNo, chosen.Code);
    giftCard_ = chosen;
    updateGiftAmount();
    moveFocus(F::GiftCardCount);
}

void TPayModel::GiftCardNextClick()
{
    if (open()) giftPages_.Next();
}

void TPayModel::RoomListClick()
{
    if (!open()) return;
    std::string roomNo = Text(F::RoomNo);
    // The list fills in the number only if the cashier picks one; the look-up itself waits for
    // Enter in the field.
    if (!launchers_.GetRoomList(roomNo)) return;
    setText(F::RoomNo, roomNo);
    moveFocus(F::RoomNo, false);
}

void TPayModel::LockerListClick()
{
    if (!open()) return;
    std::string lockerNo = Text(F::LockerNo), memberNo;
    if (!launchers_.GetGolfList(lockerNo, memberNo, true)) return;
    setText(F::LockerNo, lockerNo);
    moveFocus(F::LockerNo, false);
}

void TPayModel::EventListClick()
{
    if (!open()) return;
    TEventChoice choice;
    choice.EventNo = Text(F::EventNo);
    if (!launchers_.GetEventList(choice)) return;
    setText(F::EventNo, choice.EventNo);
    moveFocus(F::EventNo, false);
}

}  // namespace pos
