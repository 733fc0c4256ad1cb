#include "ski/SkiDCModel.h"

#include "cards/IdentityRules.h"
#include "core/DialogService.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "discounts/dc/DCModel.h"
#include "lookups/GuestLists.h"
#include "lookups/Lookups.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {
namespace {

constexpr std::size_t kMemberNoLength = 10;
constexpr std::size_t kAddNoLength = 18;
constexpr const char* kRestingCaption = "부가번호";
constexpr const char* kRateFlags = "   ";  // a rate: no identity, quantity or gender
constexpr int kAccountCardReason = 2;      // characters an account card's reason needs at least

std::string withoutSpaces(std::string aText)
{
    std::erase(aText, ' ');
    return aText;
}

std::string flagsOf(const TEtcDCData& aScheme)
{
    const auto flag = [](const std::string& aText) { return aText.empty() ? std::string(" ") : aText.substr(0, 1); };
    return flag(aScheme.MemberAddNoIDNoYN) + flag(aScheme.QtyAcceptYN) + flag(aScheme.GenderCode);
}

}  // namespace

TSkiDCModel::TSkiDCModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TfrmData& aData,
                         TSkiDCProc& aProc, TRemarksLauncher& aRemarks, TSkiDCRequest aRequest,
                         std::vector<std::string>& aKeyInData)
    : ctx_(aContext),
      store_(aStore),
      dialogs_(aDialogs),
      proc_(aProc),
      remarks_(aRemarks),
      request_(std::move(aRequest)),
      keyInData_(aKeyInData),
      cards_(aContext, aStore, aDialogs)
{
    cards_.MemberCardCount = MakeMemberCardCountSource(aData);
}

void TSkiDCModel::Show()
{
    readButtons();
    state_.focus = TSkiDCField::MemberNo;
    if (!ctx_.gsTempMemberNo.empty()) {
        state_.memberNo = ctx_.gsTempMemberNo;
        ctx_.gsTempMemberNo.clear();
        Enter(TSkiDCField::MemberNo);
    }
}

// Page p shows the schemes p x 20 .. p x 20 + 19 in table order, a number
// already on the page once.
void TSkiDCModel::readButtons()
{
    state_.buttons = {};
    const int first = state_.page * kSkiDCButtonCount;
    const int count = static_cast<int>(store_.glEtcDCData.size());
    std::size_t next = 0;
    for (int i = first; i < count && i < first + kSkiDCButtonCount; ++i) {
        const TEtcDCData& e = store_.glEtcDCData[static_cast<std::size_t>(i)];
        bool onPage = false;
        for (std::size_t b = 0; b < next; ++b)
            onPage |= store_.glEtcDCData[static_cast<std::size_t>(state_.buttons[b].entry)].MemberNo == e.MemberNo;
        if (onPage) continue;
        state_.buttons[next++] = {CopyStr(e.MemberName, 1, 16), i, true};
    }
    state_.pageUpEnabled = state_.page > 0;
    state_.pageDownEnabled = count >= (state_.page + 1) * kSkiDCButtonCount;
}

void TSkiDCModel::PageUp()
{
    if (state_.page == 0) return;
    --state_.page;
    readButtons();
}

void TSkiDCModel::PageDown()
{
    if (!state_.pageDownEnabled) return;
    ++state_.page;
    readButtons();
}

void TSkiDCModel::Change(TSkiDCField aField, const std::string& aText)
{
    state_.selectAll = false;
    (aField == TSkiDCField::MemberNo ? state_.memberNo : state_.addNo) = aText;
}

void TSkiDCModel::SetFocus(TSkiDCField aField)
{
    if (aField == state_.focus) return;
    if (aField == TSkiDCField::MemberNo) focusMemberNo();
    else if (state_.addNoEnabled) focusAddNo();
}

// Moving into the member number starts a new entry: nothing of the scheme
// entered before stays behind it, so a number typed next is never checked
// against that scheme's card system or age limit.
void TSkiDCModel::focusMemberNo()
{
    state_.memberNo.clear();
    state_.memberHint.clear();
    state_.addNo.clear();
    state_.addNoEnabled = false;
    state_.addNoFlags.clear();
    state_.addNoLength = 0;
    state_.addNoCaption = kRestingCaption;
    state_.comment.clear();
    state_.focus = TSkiDCField::MemberNo;
    state_.selectAll = false;
    scheme_.reset();
    schemeAddNo_.clear();
}

void TSkiDCModel::focusAddNo()
{
    state_.focus = TSkiDCField::MemberAddNo;
    state_.selectAll = false;
}

void TSkiDCModel::PressButton(int aButton)
{
    if (aButton < 1 || aButton > kSkiDCButtonCount) return;
    const TSkiDCButton& button = state_.buttons[static_cast<std::size_t>(aButton - 1)];
    if (!button.enabled || button.entry < 0) return;
    const TEtcDCData scheme = store_.glEtcDCData[static_cast<std::size_t>(button.entry)];
    focusMemberNo();
    state_.memberNo = scheme.MemberNo;
    pressScheme(scheme, true);
}

// A scheme chosen by its button or by its number: the scheme is kept, then
// either worked out at once or its additional number asked for.
void TSkiDCModel::pressScheme(const TEtcDCData& aScheme, bool aPrompt)
{
    state_.memberHint = aScheme.MemberName;
    scheme_ = aScheme;
    schemeAddNo_.clear();
    if (aScheme.MemberAddNoTitle.empty()) {
        Enter(TSkiDCField::MemberNo);
        return;
    }
    openAddNo(aScheme, aPrompt);
}

void TSkiDCModel::openAddNo(const TEtcDCData& aScheme, bool aPrompt)
{
    state_.addNoEnabled = true;
    state_.addNoCaption = aScheme.MemberAddNoTitle;
    state_.addNoFlags = flagsOf(aScheme);
    state_.addNoLength = aScheme.MemberAddNoLength;
    state_.comment = !aPrompt || aScheme.MemberAddNoLength <= 0
                         ? std::string()
                         : withoutSpaces(aScheme.MemberAddNoTitle) + " " + std::to_string(aScheme.MemberAddNoLength) +
                               "자리를 입력하십시오.";
    state_.addNo.clear();
    focusAddNo();
}

// ---------------------------------------------------------------- Enter

void TSkiDCModel::Enter(TSkiDCField aField)
{
    if (aField == TSkiDCField::MemberAddNo) {
        readAddNoCard();
        commonSteps();
        return;
    }
    if (readMemberCard()) commonSteps();
}

// The member number as a card or a typed number. False: stop here.
bool TSkiDCModel::readMemberCard()
{
    std::string& text = state_.memberNo;
    if (ctx_.gbOffLine) {
        guestType_ = cards_.GetCardGuestType(text);
        if (!text.empty() && guestType_.empty()) {
            dialogs_.ErrBox(kMsgDCOffLineCard, true);
            state_.selectAll = true;
            return false;
        }
    }
    if (!text.empty()) {
        // A reason belongs to the number it was given for.
        remarksText_.clear();
        std::int64_t count = 0;
        const std::string number = cards_.GetCardNumber(text, count);
        // An expired card (its message has been shown) is no number at all:
        // the entry stays for the next card rather than closing the screen.
        if (number.empty()) {
            state_.selectAll = true;
            return false;
        }
        keyIn_ = number == text;
        if (keyIn_) {
            if (!remarksForTypedNumber(number)) return false;
        } else if (!cards_.GetMemberCardCount(number, count)) {
            state_.selectAll = true;
            return false;
        }
        text = number;
    }
    if (text.size() > kMemberNoLength) text.resize(kMemberNoLength);
    return true;
}

// A member number typed by hand needs a reason, except at the restaurants,
// for the master, employee and partner numbers, and for the button numbers
// and scheme numbers that only choose a scheme.
bool TSkiDCModel::remarksForTypedNumber(const std::string& aNumber)
{
    const bool atRestaurant =
        !store_.glUpjangData.empty() && store_.glUpjangData.front().UpjangType == ctx_.gsUpjangTypeFnB;
    if (atRestaurant || aNumber.size() < 3 || !state_.memberHint.empty()) return true;
    if (IsMasterNumber(aNumber, ctx_.gsMasterMemberNo) || aNumber.starts_with("10") || aNumber.starts_with("50"))
        return true;
    const bool scheme = std::any_of(store_.glEtcDCData.begin(), store_.glEtcDCData.end(),
                                    [&](const TEtcDCData& s) { return s.MemberNo == aNumber; });
    if (scheme) return true;
    return remarks_.GetRemarks(kDCKeyInCaption, remarksText_, 0, true);
}

void TSkiDCModel::readAddNoCard()
{
    std::string& text = state_.addNo;
    std::int64_t count = 0;
    const std::string number = cards_.GetCardNumber(text, count);
    if (!number.empty()) {
        keyInAddNo_ = number == text;
        text = number;
    }
    if (state_.addNoLength > 0 && static_cast<std::int64_t>(text.size()) > state_.addNoLength)
        text.resize(static_cast<std::size_t>(state_.addNoLength));
    else if (text.size() > kAddNoLength)
        text.resize(kAddNoLength);
}

void TSkiDCModel::commonSteps()
{
    if (!state_.memberHint.empty() && scheme_) schemeAddNo_ = state_.addNo;
    // A 6-digit employee number is the employee's member number.
    if (state_.addNoEnabled && scheme_ && scheme_->GuestType == ctx_.gsGuestTypeEmp && state_.addNo.size() == 6) {
        std::string memberNo = cards_.CheckMemberNo(state_.addNo, false);
        if (state_.addNoLength > 0 && static_cast<std::int64_t>(memberNo.size()) > state_.addNoLength)
            memberNo.resize(static_cast<std::size_t>(state_.addNoLength));
        state_.addNo = memberNo;
        schemeAddNo_ = memberNo;
    }
    if (!addNoValid()) {
        dialogs_.ErrBox(state_.addNoCaption + kMsgDCEnterCorrectly, true);
        refuseScheme();
        return;
    }
    if (!ageAccepted()) {
        refuseScheme();
        return;
    }

    const std::string& text = state_.memberNo;
    if (text.empty()) {
        state_.close = state_.rMemberNo.empty() ? TSkiDCState::TClose::Cancel : TSkiDCState::TClose::Ok;
        return;
    }
    if (text.size() <= 2) {
        const std::int64_t n = StringToInteger(text);
        if (n >= 1 && n <= kSkiDCButtonCount && state_.buttons[static_cast<std::size_t>(n - 1)].enabled)
            PressButton(static_cast<int>(n));
        else
            state_.selectAll = true;
        return;
    }
    enterMemberNumber();
}

// The checks of the additional number a scheme asked for: its length, an
// identity number's check digit and gender digit, and the card system of
// the scheme (which the cashier may override).
bool TSkiDCModel::addNoValid()
{
    if (state_.addNoEnabled) {
        const std::string& addNo = state_.addNo;
        const std::string& flags = state_.addNoFlags;
        if (state_.addNoLength > 0 && static_cast<std::int64_t>(addNo.size()) != state_.addNoLength) return false;
        if (flags.size() > 0 && flags[0] == 'Y' && !CheckIDNo(addNo.substr(0, 13))) return false;
        const char seventh = addNo.size() >= 7 ? addNo[6] : '\0';
        if (flags.size() > 2 && flags[2] == '1' && seventh != '1' && seventh != '3') return false;
        if (flags.size() > 2 && flags[2] == '2' && seventh != '2' && seventh != '4') return false;
    }
    if (scheme_ && !scheme_->CardCompanyCode.empty() && !cards_.CheckCardNo(scheme_->CardCompanyCode, schemeAddNo_))
        return dialogs_.AskBox(state_.memberHint + kMsgSkiDCCardSystem);
    return true;
}

bool TSkiDCModel::ageAccepted()
{
    if (!state_.addNoEnabled || state_.addNoFlags.empty() || state_.addNoFlags[0] != 'Y' || !scheme_) return true;
    const int age = GetAge(state_.addNo, ctx_.gsSaleDate);
    const std::int64_t limitAge = scheme_->LimitAge;
    std::string limit;
    if (limitAge > 0 && age < limitAge) limit = std::to_string(limitAge) + "세 이상";
    if (limitAge < 0 && age > -limitAge) limit = std::to_string(-limitAge) + "세 이하";
    if (limit.empty()) return true;
    return dialogs_.AskBox(state_.memberHint + "는 " + limit + kMsgDCAgeLimit);
}

// The pressed scheme is forgotten and the entry starts anew.
void TSkiDCModel::refuseScheme() { focusMemberNo(); }

bool TSkiDCModel::schemeNumber(const std::string& aText) const { return scheme_ && scheme_->MemberNo == aText; }

// A number of three characters or more: a scheme's number, a master number
// or a member.
void TSkiDCModel::enterMemberNumber()
{
    const std::string text = state_.memberNo;
    if (!state_.addNoEnabled && state_.memberHint.empty()) {
        const auto scheme = std::find_if(store_.glEtcDCData.begin(), store_.glEtcDCData.end(),
                                         [&](const TEtcDCData& s) { return s.MemberNo == text; });
        // A scheme's number typed is taken as a press of its button.
        if (scheme != store_.glEtcDCData.end()) {
            pressScheme(TEtcDCData(*scheme), false);
            return;
        }
    }

    // A scheme goes by its own number, which has no member number's form.
    const std::string memberNo = schemeNumber(text) ? text : cards_.CheckMemberNo(text, true);
    if (memberNo.empty()) {
        state_.selectAll = true;
        return;
    }
    const auto listed = std::find(keyInData_.begin(), keyInData_.end(), memberNo);
    if (!keyIn_ && listed != keyInData_.end()) keyInData_.erase(listed);
    else if (keyIn_ && listed == keyInData_.end()) keyInData_.push_back(memberNo);
    state_.selectAll = true;

    if (IsMasterNumber(memberNo, ctx_.gsMasterMemberNo)) {
        masterNumber(memberNo);
        return;
    }
    callDCProc(memberNo);
}

// A master number: the key's common code names it and says where it may be
// used and whether it may be typed; its rate is typed in the additional
// number, and an account card needs its reason.
void TSkiDCModel::masterNumber(const std::string& aMemberNo)
{
    const std::string key = aMemberNo.substr(0, 8);
    const std::string& head = ctx_.gsCommonMasterKey;
    const std::string name = store_.GetCommonData(head, key, CommonItem::CodeName);
    const std::string outletType = store_.GetCommonData(head, key, CommonItem::Item3);
    const bool atLift = ctx_.gsMasterUpjangCode == ctx_.gsUpjangLift;
    const bool typingAllowed = store_.GetCommonData(head, key, atLift ? CommonItem::Item5 : CommonItem::Item4) == "Y";
    const std::string ownType = store_.glUpjangData.empty() ? std::string() : store_.glUpjangData.front().UpjangType;
    if (name.empty()) {
        dialogs_.ErrBox(kMsgDCMasterUnknown, true);
        return;
    }
    if (outletType != "00" && outletType != ownType) {
        dialogs_.ErrBox(kMsgDCMasterOutlet, true);
        return;
    }
    if (keyIn_ && !typingAllowed) {
        dialogs_.ErrBox(kMsgDCMasterKeyIn, true);
        return;
    }
    if (state_.addNo.empty()) {
        state_.addNoEnabled = true;
        state_.addNoFlags = kRateFlags;
        state_.addNoLength = 0;
        state_.addNoCaption = kSkiDCRateCaption;
        focusAddNo();
        return;
    }
    const std::optional<std::int64_t> rate = MasterRate(state_.addNo);
    if (!rate) {
        dialogs_.ErrBox(state_.addNoCaption + kMsgDCEnterCorrectly, true);
        state_.addNo.clear();
        focusAddNo();
        return;
    }
    if (ownType != ctx_.gsUpjangTypeFnB &&
        !remarks_.GetRemarks(kSkiDCAccountCardCaption, remarksText_, kAccountCardReason, true))
        return;
    result_ = {};
    result_.dcRate = result_.soDcRate = *rate;
    result_.cntAvail.fill(-1);
    result_.acceptMemberNo = result_.memberNo = aMemberNo;
    result_.memberName = result_.memberCodeName = name;
    result_.memberCode = store_.GetCommonData(head, key, CommonItem::Item1);
    result_.guestType = store_.GetCommonData(head, key, CommonItem::Item2);
    result_.remarks = remarksText_;
    focusMemberNo();
    showResult();
    keyIn_ = keyInAddNo_ = true;
}

void TSkiDCModel::callDCProc(const std::string& aMemberNo)
{
    TSkiDCInput input;
    input.memberNo = aMemberNo;
    input.addNo = state_.addNo;
    input.qtyAcceptYN = scheme_ && scheme_->QtyAcceptYN == "Y";
    input.keyIn = keyIn_;
    input.offLineGuestType = guestType_;
    input.request = request_;
    const TSkiDCAnswer answer = proc_.CallDCProc(input);
    if (answer.outcome == TSkiDCOutcome::Cancel) {
        state_.close = TSkiDCState::TClose::Cancel;
        return;
    }
    if (answer.outcome != TSkiDCOutcome::Result) return;
    result_ = answer.result;
    result_.remarks = remarksText_;
    focusMemberNo();
    showResult();
}

void TSkiDCModel::showResult()
{
    state_.rMemberNo = result_.memberNo;
    state_.rMemberAddNo = result_.memberAddNo;
    state_.rMemberName = result_.memberName;
    state_.rMemberCodeName = result_.memberCodeName;
    if (!result_.memberCodeName.empty()) state_.close = TSkiDCState::TClose::Ok;
}

}  // namespace pos
