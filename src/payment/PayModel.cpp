// The payment model: its tenders, fields, focus, summary and lines. The
// tender kinds' own entries are in PayCardTenders.cpp, PayCashTender.cpp and
// PayAccountTenders.cpp; when the lines settle and when the screen may close
// are the close rules of PayClosing.cpp.

#include "payment/PayModelParts.h"

#include "store/MasterStore.h"

namespace pos {

using namespace paymodel;

std::string AskChangeEvent(const std::string& aCurrent, const std::string& aNew)
{
    return "기존 연회(" + aCurrent + ")를 새로 선택한 연회(" + aNew + ")로 변경하시겠습니까?";
}

// The services are held by reference, so each must outlive the model. The tender buttons and
// voucher pages are worked out once here, and the offered kinds' codes are copied into
// lines_.offeredKinds in button order.
TPayModel::TPayModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TLookups& aLookups,
                     TPayRecorder& aRecorder, TCardApprovals& aApprovals, TPayLaunchers& aLaunchers)
    : context_(aContext),
      store_(aStore),
      dialogs_(aDialogs),
      lookups_(aLookups),
      recorder_(aRecorder),
      approvals_(aApprovals),
      launchers_(aLaunchers),
      cardRules_(aContext, aStore, aDialogs),
      tenders_(OfferedPayTenders(aContext, aStore)),
      giftPages_(GiftCardKinds(aContext, aStore))
{
    // -1 marks no current line in any list; deleteLine and RowDown do nothing while a list's
    // current row is -1.
    current_.fill(-1);
    // Every field starts enabled except the two expiry fields below. The card approval number
    // ignores this table, because Enabled decides it by sale or return.
    enabled_.fill(true);
    // The expiry fields open for typing only for a keyed-in card; the
    // original approval number is asked on a return only.
    enabled_[FieldIndex(F::CardValidThru)] = false;
    enabled_[FieldIndex(F::EasyCheckValidThru)] = false;
    for (const TPayTender& tender : tenders_) lines_.offeredKinds.push_back(tender.code);
}

bool TPayModel::Offers(TPayKind aKind) const
{
    // A linear search over the tender buttons; a kind the terminal does not offer can never be
    // selected.
    return std::any_of(tenders_.begin(), tenders_.end(), [&](const TPayTender& t) { return t.kind == aKind; });
}

void TPayModel::SetSumAmt(Currency aDue) { lines_.due = aDue; }

void TPayModel::Show()
{
    // With no tender buttons, or after the screen settled or was cancelled, showing changes
    // nothing.
    if (tenders_.empty() || !open()) return;
    giftPages_.Next();
    // When gsTempMemberNo holds a track (by holdsTrack) and cards are offered, the card panel
    // opens and takes that card; otherwise the first button's panel opens.
    if (holdsTrack(context_.gsTempMemberNo) && Offers(K::Card)) {
        Select(K::Card);
        handOverCard();
    } else {
        Select(tenders_.front().kind);
    }
}

// ---------------------------------------------------------------- amounts

Currency TPayModel::typedAmt(TPayField aField) const
{
    return Currency::fromText(ChangeSubChar(Trim(Text(aField)), ',', '\0'));
}

TPaySummary TPayModel::Summary() const
{
    // Once the payment is recorded, the summary is frozen as it was saved, and typed amounts no
    // longer count.
    if (settled_) return *settled_;
    TPaySummary s;
    s.due = lines_.due;
    // Only offered kinds are summed, so a kind without a button shows 0 here even if its list has
    // lines (listTotal counts them).
    for (const TPayTender& tender : tenders_) {
        Currency amount = PayListSum(lines_, tender.kind);
        // The voucher amount is already signed by updateGiftAmount; other panels hold a magnitude
        // that gets the bill's sign. Example on a return with giSign -1: typed cash 3000 counts as
        // -3000.
        if (tender.kind == K::GiftCard)
            amount += giftCardAmt_;
        else
            amount += signedAmt(typedAmt(AmountField(tender.kind)).abs());
        s.kinds[static_cast<std::size_t>(KindIndex(tender.kind))] = amount;
        s.received += amount;
    }
    // Example on a sale: due 10000, card list 4000, typed cash 7000 gives received 11000 and
    // change 1000.
    s.change = s.received - s.due;
    return s;
}

Currency TPayModel::proposedAmt(TPayKind) const { return remainingAmt(); }

Currency TPayModel::remainingAmt() const
{
    const TPaySummary s = Summary();
    // The magnitude is taken, so an overpayment also yields a positive amount. Example: due 10000,
    // received 12000 gives 2000.
    return TruncNumber((s.due - s.received).abs(), 1);
}

// Change can only be given out of cash and vouchers.
bool TPayModel::changeBeyondCash() const
{
    const TPaySummary s = Summary();
    const Currency cashAndVouchers = s.Kind(K::Cash) + s.Kind(K::GiftCard);
    // Example on a sale: due 10000, typed card 12000, no cash or vouchers gives change 2000 > 0,
    // so true. On a return the signs are negative and the comparison flips.
    return sale() ? cashAndVouchers < s.change : cashAndVouchers > s.change;
}

Currency TPayModel::listTotal() const
{
    Currency total;
    // Sums the lists of every kind in kPayKinds, typed amounts excluded; settle compares this with
    // the bill.
    for (TPayKind kind : kPayKinds) total += PayListSum(lines_, kind);
    return total;
}

// ---------------------------------------------------------------- tender kinds

void TPayModel::Select(TPayKind aKind)
{
    // exitPanel runs before the new panel proposes, so the amount abandoned on the old panel is
    // not subtracted from the new proposal.
    if (!open() || !Offers(aKind) || selected_ == aKind) return;
    if (selected_) exitPanel(*selected_);
    selected_ = aKind;
    enterPanel(aKind);
}

void TPayModel::SelectPrior()
{
    if (tenders_.empty() || !selected_) return;
    const auto at = std::find_if(tenders_.begin(), tenders_.end(), [&](const TPayTender& t) { return t.kind == *selected_; });
    // From the first button this wraps to the last.
    Select(at == tenders_.begin() ? tenders_.back().kind : std::prev(at)->kind);
}

void TPayModel::SelectNext()
{
    if (tenders_.empty() || !selected_) return;
    const auto at = std::find_if(tenders_.begin(), tenders_.end(), [&](const TPayTender& t) { return t.kind == *selected_; });
    // A selected kind not found among the buttons, or the last button, continues at the first.
    const auto next = at == tenders_.end() ? tenders_.begin() : std::next(at);
    Select(next == tenders_.end() ? tenders_.front().kind : next->kind);
}

void TPayModel::enterPanel(TPayKind aKind)
{
    switch (aKind) {
    case K::Cash:
        proposeAmount(K::Cash);
        // aEnter false skips the entered field's handling, leaving the amount just proposed and
        // the cleared identity number as they are.
        moveFocus(F::CashNo, false);
        break;
    case K::Locker:
        // The locker number from the context is written only when it is non-empty, so a typed one
        // is otherwise kept.
        if (!context_.gsLockerNo.empty()) setText(F::LockerNo, context_.gsLockerNo);
        moveFocus(F::LockerAmt);
        break;
    default: moveFocus(AmountField(aKind)); break;
    }
}

// Leaving a panel takes back what was typed on it: its amount no longer counts.
void TPayModel::exitPanel(TPayKind aKind)
{
    // The voucher amount is model state rather than a field text, so it is zeroed directly.
    if (aKind == K::GiftCard)
        giftCardAmt_ = Currency();
    else
        setText(AmountField(aKind), "0");
}

// After a line went: the panel proposes what is left to pay.
void TPayModel::reenterPanel(TPayKind aKind)
{
    // Only the selected panel is refreshed; deleting a line of another kind leaves focus and typed
    // amounts alone.
    if (selected_ != aKind) return;
    switch (aKind) {
    case K::Cash: enterPanel(K::Cash); break;
    case K::Card:
        proposeAmount(K::Card);
        moveFocus(F::CardNo);
        break;
    default: moveFocus(AmountField(aKind)); break;
    }
}

// ---------------------------------------------------------------- fields

bool TPayModel::Enabled(TPayField aField) const
{
    // The original approval number takes input on returns only, whatever enabled_ holds.
    if (aField == F::CardAgreeNo) return !sale();
    return enabled_[static_cast<std::size_t>(FieldIndex(aField))];
}

std::string TPayModel::HalbuCaption(TPayKind aKind) const
{
    // An empty, 0 or 1 month entry reads as a lump sum.
    return StringToInteger(Text(cardFields(aKind).halbu)) >= 2 ? "할부" : "일시불";
}

void TPayModel::SetFocus(TPayField aField)
{
    // Repeats, None and disabled fields are ignored; otherwise moveFocus runs the field's entry
    // handling.
    if (!open() || aField == focus_ || aField == F::None || !Enabled(aField)) return;
    moveFocus(aField);
}

std::string TPayModel::Shown(TPayField aField) const
{
    // Masking applies only while the panel keeps the swiped track; typing a new number clears the
    // track in changed, and the text shows plainly again.
    const bool swiped = (aField == F::CardNo || aField == F::EasyCheckNo) &&
                        !cardTrack_[trackSlot(KindOfField(aField))].empty();
    return swiped ? MaskForLog(Text(aField)) : Text(aField);
}

void TPayModel::Change(TPayField aField, const std::string& aText)
{
    if (!open()) return;
    selectAll_ = false;  // the cashier types on from here
    const std::string shown = Shown(aField);
    // Example for a masked field: shown "123456******7890" with a swipe typed after it keeps only
    // the part after the shown prefix.
    if (shown == Text(aField)) return setText(aField, aText);
    // A masked number cannot be edited digit by digit: what is typed behind
    // it (a new swipe) or over it is a new entry; any other edit empties it.
    if (aText.starts_with(shown))
        setText(aField, aText.substr(shown.size()));
    else
        setText(aField, aText.find('*') == std::string::npos ? aText : std::string());
}

void TPayModel::KeyPress(TPayField aField, const std::string& aTyped)
{
    // The digits and '=' collected here are what a card reader types into an amount field;
    // proposeAmount clears them and enterAmount reads them.
    if (aField != F::CardAmt && aField != F::EasyCheckAmt && aField != F::CashNo) return;
    for (const char c : aTyped)
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '=') cardNoTemp_ += c;
}

void TPayModel::setText(TPayField aField, const std::string& aText)
{
    std::string& current = text(aField);
    // Writing an unchanged text triggers no handling, so the look-up resets in changed run only on
    // a real change.
    if (current == aText) return;
    current = aText;
    changed(aField);
}

void TPayModel::changed(TPayField aField)
{
    switch (aField) {
    case F::CardNo:
    case F::EasyCheckNo: {
        const TCardFields f = cardFields(KindOfField(aField));
        // Expiry, installment and, for cards, the approval number are cleared only when an expiry
        // was filled. Each of these setText calls runs changed again, which ends in the default
        // case.
        if (!Text(f.validThru).empty()) {
            setText(f.validThru, "");
            setText(f.halbu, "");
            if (aField == F::CardNo) setText(F::CardAgreeNo, "");
        }
        cardTrack_[trackSlot(KindOfField(aField))].clear();  // a new number: the old swipe is no longer it
        break;
    }
    // A new number needs a new look-up.
    case F::RoomNo: room_.reset(); break;
    case F::LockerNo: locker_.reset(); break;
    case F::EventNo: event_.reset(); break;
    case F::CreditMemberNo: credit_.reset(); break;
    case F::GiftCardNo:
        giftCard_.reset();
        updateGiftAmount();
        break;
    case F::GiftCardCount: updateGiftAmount(); break;
    default: break;
    }
}

void TPayModel::updateGiftAmount()
{
    const Currency count(StringToInteger(Text(F::GiftCardCount)));
    // Example on a return: 3 vouchers of face 10000 give -30000. With no voucher kind looked up
    // the amount is 0.
    giftCardAmt_ = giftCard_ ? signedAmt(count * giftCard_->Face) : Currency();
}

void TPayModel::moveFocus(TPayField aField, bool aEnter)
{
    focus_ = aField;
    // Select-all is cleared before the field's handling, which may set it again (proposeAmount,
    // proposeGiftCount).
    selectAll_ = false;
    if (aEnter) enterField(aField);
}

// Entering a field (by the cashier or the model).
void TPayModel::enterField(TPayField aField)
{
    // An amount field proposes the remaining amount and skips the per-field clearing below.
    if (isProposingAmount(aField)) {
        proposeAmount(KindOfField(aField));
        return;
    }
    switch (aField) {
    case F::CardNo:
    case F::EasyCheckNo: setText(aField, ""); break;
    case F::GiftCardNo:
        setText(F::GiftCardNo, "");
        setText(F::GiftCardCount, "");
        break;
    case F::GiftCardCount: proposeGiftCount(); break;
    default: break;
    }
}

// The amount field of a panel proposes what is left to pay and the panel
// starts a new line.
void TPayModel::proposeAmount(TPayKind aKind)
{
    const F amount = AmountField(aKind);
    // Writing "0" first removes this panel's own typed amount from Summary. Example: due 10000,
    // card list 4000, typed cash 6000 yields 6000; without the reset the proposal would be 0.
    setText(amount, "0");
    const Currency remaining = proposedAmt(aKind);
    setText(amount, wholeText(remaining));
    if (focus_ == amount) selectAll_ = true;
    switch (aKind) {
    case K::Cash:
        setText(F::CashNo, "");
        cashIndividual_ = true;
        break;
    case K::Card:
    case K::EasyCheck:
        setText(NumberField(aKind), "");
        // Kept so that enterAmount can put the proposal back when a swipe has typed track digits
        // into the amount field.
        cardAmtBack_ = remaining;
        cardNoTemp_.clear();
        break;
    case K::Room:
        setText(F::RoomNo, context_.gsRoomNo);
        room_.reset();
        break;
    case K::Locker:
        setText(F::LockerNo, context_.gsLockerNo);
        locker_.reset();
        break;
    case K::Event:
        setText(F::EventNo, proposedEventNo());
        event_.reset();
        break;
    case K::Credit:
        setText(F::CreditMemberNo, "");
        credit_.reset();
        break;
    case K::GiftCard: break;
    }
}

std::string TPayModel::proposedEventNo() const
{
    // Outside event mode nothing is proposed. Otherwise the discount member data's first entry
    // wins over the context's event number.
    if (!context_.gbEventMode) return {};
    return !store_.glDCMemberData.empty() ? store_.GetDCMemberData(0, 1).asText() : context_.gsEventNo;
}

// The number of vouchers that pays what is left, rounded up.
void TPayModel::proposeGiftCount()
{
    setText(F::GiftCardCount, "");
    // Without a voucher kind, or with a face of 0 or less, the count stays empty, and the division
    // below is never reached.
    if (!giftCard_ || giftCard_->Face <= Currency()) return;
    const TPaySummary s = Summary();
    // Example: 25000 left with face 10000 gives 2.5, proposed as 3.
    const Currency count = RaiseNumber((s.due - s.received).abs() / giftCard_->Face, 1);
    setText(F::GiftCardCount, wholeText(count));
    selectAll_ = focus_ == F::GiftCardCount;
}

// ---------------------------------------------------------------- Enter

void TPayModel::Enter(TPayField aField)
{
    if (!open()) return;
    switch (aField) {
    case F::CashAmt: enterCashAmt(); break;
    case F::CashNo: enterCashNo(); break;
    case F::CardAmt: enterAmount(K::Card); break;
    case F::EasyCheckAmt: enterAmount(K::EasyCheck); break;
    case F::RoomAmt: enterAmount(K::Room); break;
    case F::LockerAmt: enterAmount(K::Locker); break;
    case F::EventAmt: enterAmount(K::Event); break;
    case F::CreditAmt: enterAmount(K::Credit); break;
    case F::CardNo: enterCardNo(K::Card); break;
    case F::EasyCheckNo: enterCardNo(K::EasyCheck); break;
    case F::CardValidThru: moveFocus(F::CardHalbuMonth); break;
    case F::EasyCheckValidThru: moveFocus(F::EasyCheckHalbuMonth); break;
    case F::CardHalbuMonth: enterHalbuMonth(); break;
    case F::CardAgreeNo:
        // On a sale Enter in this field does nothing.
        if (!sale()) execCard();
        break;
    case F::EasyCheckHalbuMonth: addEasyCheck(); break;
    case F::RoomNo:
        // The look-up runs only when reduceMemberCard accepts the field's text.
        if (reduceMemberCard(F::RoomNo)) enterRoomNo();
        break;
    case F::LockerNo: enterLockerNo(); break;
    case F::EventNo:
        if (reduceMemberCard(F::EventNo)) enterEventNo();
        break;
    case F::GiftCardNo: enterGiftCardNo(); break;
    case F::GiftCardCount: enterGiftCardCount(); break;
    case F::CreditMemberNo:
        if (reduceMemberCard(F::CreditMemberNo)) enterCreditMemberNo();
        break;
    default: break;
    }
}

// Enter in the amount field of card, EasyCheck, room, locker, event or credit.
void TPayModel::enterAmount(TPayKind aKind)
{
    const F number = NumberField(aKind);
    if (aKind == K::Card || aKind == K::EasyCheck) {
        // A card swiped into the amount field: its digits landed there too.
        const std::size_t separator = cardNoTemp_.find('=');
        // At least 20 collected characters, with '=' at index 13 or later, are taken as a swiped
        // track. The proposal is restored, focus moves (clearing the number field), and the track
        // is written there and entered as a card number.
        if (cardNoTemp_.size() >= 20 && separator != std::string::npos && separator >= 13) {
            const std::string captured = cardNoTemp_;
            setText(AmountField(aKind), wholeText(cardAmtBack_));
            moveFocus(number);
            setText(number, captured);
            enterCardNo(aKind);
            return;
        }
    }
    // An amount whose change cash and vouchers cannot cover is replaced by the remaining amount
    // before focus moves on.
    if (changeBeyondCash()) proposeAmount(aKind);
    moveFocus(number);
}

// ---------------------------------------------------------------- lines


void TPayModel::eraseCurrent(TPayKind aKind)
{
    const auto erase = [&](auto& aList) {
        const int row = Current(aKind);
        if (row < 0 || row >= static_cast<int>(aList.size())) return;
        aList.erase(aList.begin() + row);
        const int count = static_cast<int>(aList.size());
        // Keeps the current row inside the list. Example: 3 lines, current 2, one erased gives
        // current 1; erasing the only line gives -1.
        if (Current(aKind) >= count) current(aKind) = count - 1;
    };
    switch (aKind) {
    case K::Cash: erase(lines_.cash); break;
    case K::Card: erase(lines_.card); break;
    case K::EasyCheck: erase(lines_.easyCheck); break;
    case K::Room: erase(lines_.room); break;
    case K::Locker: erase(lines_.locker); break;
    case K::Event: erase(lines_.event); break;
    case K::GiftCard: erase(lines_.giftCard); break;
    case K::Credit: erase(lines_.credit); break;
    }
}

void TPayModel::deleteLine(TPayKind aKind)
{
    if (!open() || Current(aKind) < 0) return;
    switch (aKind) {
    case K::Cash:
        // The panel is refreshed only when the line really went; a refused cancellation or a
        // cashier's No leaves it.
        if (cancelCash(true)) reenterPanel(K::Cash);
        break;
    case K::Card:
        if (cancelCard(true)) reenterPanel(K::Card);
        break;
    default:
        eraseCurrent(aKind);
        reenterPanel(aKind);
        break;
    }
}

void TPayModel::DeleteKey(TPayField aField)
{
    if (aField == F::None) return;
    const TPayKind kind = KindOfField(aField);
    // The group lines are deleted with their button only.
    if (kind == K::Event || !DeleteEnabled(kind)) return;
    deleteLine(kind);
}

void TPayModel::DeleteClick(TPayKind aKind)
{
    if (DeleteEnabled(aKind)) deleteLine(aKind);
}

void TPayModel::TouchRow(TPayKind aKind, int aRow)
{
    // Rows outside the list are ignored, so Current stays a valid index or -1.
    if (!open() || aRow < 0 || aRow >= PayLineCount(lines_, aKind)) return;
    current(aKind) = aRow;
}

void TPayModel::RowUp(TPayKind aKind)
{
    if (open() && Current(aKind) > 0) --current(aKind);
}

void TPayModel::RowDown(TPayKind aKind)
{
    // Stops at the last line; with no current line (-1) nothing moves.
    if (open() && Current(aKind) >= 0 && Current(aKind) < PayLineCount(lines_, aKind) - 1) ++current(aKind);
}

}  // namespace pos
