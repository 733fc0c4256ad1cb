#include "ski/SkiDCModel.h"

#include "cards/IdentityRules.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "discounts/dc/DCModel.h"
#include "store/MasterStore.h"

namespace pos {
namespace {

constexpr const char* kMsgBadMemberNumber = "우대번호 형식이 맞지 않습니다.";

std::string withoutSpaces(std::string aText)
{
    std::erase(aText, ' ');
    return aText;
}

}  // namespace

void TSkiDCModel::Show()
{
    readButtons();
    state_.focus = TSkiDCField::MemberNo;
    if (!ctx_.gsTempMemberNo.empty()) {
        state_.memberNo = ctx_.gsTempMemberNo;
        ctx_.gsTempMemberNo.clear();
        enterMemberNo();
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
    (aField == TSkiDCField::MemberNo ? state_.memberNo : state_.addNo) = aText;
}

// Entering the member number starts a new entry.
void TSkiDCModel::SetFocus(TSkiDCField aField)
{
    state_.focus = aField;
    if (aField != TSkiDCField::MemberNo) return;
    state_.memberNo.clear();
    state_.memberHint.clear();
    clearScheme();
}

void TSkiDCModel::clearScheme()
{
    state_.addNo.clear();
    state_.addNoEnabled = false;
    state_.addNoCaption = "부가번호";
    state_.comment.clear();
    master_ = false;
}

void TSkiDCModel::PressButton(int aButton)
{
    if (aButton < 1 || aButton > kSkiDCButtonCount) return;
    const TSkiDCButton& button = state_.buttons[static_cast<std::size_t>(aButton - 1)];
    if (!button.enabled) return;
    scheme_ = &store_.glEtcDCData[static_cast<std::size_t>(button.entry)];
    state_.memberNo = scheme_->MemberNo;
    state_.memberHint = scheme_->MemberName;
    clearScheme();
    if (scheme_->MemberAddNoTitle.empty()) {
        enterMemberNo();
        return;
    }
    state_.addNoEnabled = true;
    state_.addNoCaption = scheme_->MemberAddNoTitle;
    if (scheme_->MemberAddNoLength > 0)
        state_.comment = withoutSpaces(scheme_->MemberAddNoTitle) + " " + std::to_string(scheme_->MemberAddNoLength) +
                         "자리를 입력하십시오.";
    state_.focus = TSkiDCField::MemberAddNo;
}

void TSkiDCModel::Enter(TSkiDCField aField)
{
    if (aField == TSkiDCField::MemberAddNo) enterAddNo();
    else enterMemberNo();
}

void TSkiDCModel::enterAddNo()
{
    if (master_) {
        masterNumber(masterNo_);
        return;
    }
    if (scheme_ != nullptr && scheme_->MemberAddNoLength > 0 &&
        static_cast<std::int64_t>(state_.addNo.size()) != scheme_->MemberAddNoLength) {
        dialogs_.ErrBox(state_.addNoCaption + kMsgDCEnterCorrectly, true);
        scheme_ = nullptr;
        state_.focus = TSkiDCField::MemberNo;
        return;
    }
    enterMemberNo();
}

void TSkiDCModel::enterMemberNo()
{
    const std::string text = state_.memberNo;
    if (text.empty()) {
        state_.close = state_.rMemberNo.empty() ? TSkiDCState::TClose::Cancel : TSkiDCState::TClose::Ok;
        return;
    }
    if (text.size() <= 2) {
        const std::int64_t n = StringToInteger(text);
        if (n >= 1 && n <= kSkiDCButtonCount && state_.buttons[static_cast<std::size_t>(n - 1)].enabled)
            PressButton(static_cast<int>(n));
        return;
    }
    const std::optional<std::string> m = NormaliseMemberNo(text.substr(0, 10));
    if (!m || m->empty()) {
        dialogs_.ErrBox(kMsgBadMemberNumber, true);
        return;
    }
    if (IsMasterNumber(*m, ctx_.gsMasterMemberNo)) {
        masterNumber(*m);
        return;
    }
    callDCProc(*m);
}

// A master number: the key's common code names it; its rate is typed in
// the additional number.
void TSkiDCModel::masterNumber(const std::string& aMemberNo)
{
    const std::string key = aMemberNo.substr(0, 8);
    const std::string& head = ctx_.gsCommonMasterKey;
    const std::string name = store_.GetCommonData(head, key, CommonItem::Item2);
    const std::string outletType = store_.GetCommonData(head, key, CommonItem::Item5);
    const std::string ownType = store_.glUpjangData.empty() ? std::string() : store_.glUpjangData.front().UpjangType;
    if (name.empty()) {
        dialogs_.ErrBox(kMsgDCMasterUnknown, true);
        return;
    }
    if (outletType != "00" && outletType != ownType) {
        dialogs_.ErrBox(kMsgDCMasterOutlet, true);
        return;
    }
    if (!master_) {
        master_ = true;
        masterNo_ = aMemberNo;
        state_.addNo.clear();
        state_.addNoEnabled = true;
        state_.addNoCaption = kSkiDCRateCaption;
        state_.focus = TSkiDCField::MemberAddNo;
        return;
    }
    const std::optional<std::int64_t> rate = MasterRate(state_.addNo);
    if (!rate) {
        dialogs_.ErrBox(std::string(kSkiDCRateCaption) + kMsgDCEnterCorrectly, true);
        state_.addNo.clear();
        return;
    }
    result_ = {};
    result_.dcRate = result_.soDcRate = *rate;
    result_.cntAvail.fill(-1);
    result_.acceptMemberNo = result_.memberNo = aMemberNo;
    result_.memberName = result_.memberCodeName = name;
    result_.memberCode = store_.GetCommonData(head, key, CommonItem::Item3);
    result_.guestType = store_.GetCommonData(head, key, CommonItem::Item4);
    showResult();
}

void TSkiDCModel::callDCProc(const std::string& aMemberNo)
{
    TSkiDCInput input;
    input.memberNo = aMemberNo;
    input.addNo = state_.addNo;
    input.qtyAcceptYN = scheme_ != nullptr && scheme_->QtyAcceptYN == "Y";
    input.request = request_;
    const TSkiDCAnswer answer = proc_.CallDCProc(input);
    if (answer.outcome == TSkiDCOutcome::Cancel) {
        state_.close = TSkiDCState::TClose::Cancel;
        return;
    }
    state_.memberNo.clear();
    state_.focus = TSkiDCField::MemberNo;
    if (answer.outcome != TSkiDCOutcome::Result) return;
    result_ = answer.result;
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
