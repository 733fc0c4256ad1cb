/*
 * Models for the group-contract screen and the contract list, both filled from keyed queries of
 * TGuestListSource. TEventModel searches by number or text. It counts matches first and opens
 * TBanquetPicker when more than one contract matches. It then reads the contract as a banquet
 * (with its meal schedule) or as another group, according to the member code. TEventListModel
 * reads either the banquet list or the group list, chosen by its event mode, and tracks a clamped
 * current row. NameAdHocGroup lets the cashier rename a choice that uses the ad-hoc group.
 */
#include "lookups/EventLists.h"

#include "core/DateHelpers.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

namespace pos {
namespace {

// Indexed by search kind minus one (kinds 1 to 3).
const std::array<const char*, 3> kCountKeys = {"IFH030-SearchEventNo-1", "IFH030-SearchEventNo-2",
                                               "IFH030-SearchEventNo-3"};
const char* const kBanquetKey = "IFH030-SearchEventNo-4";
const char* const kScheduleKey = "IFH030-SearchEventNo-5";
const char* const kGroupKey = "IFH030-SearchEventNo-6";
// The banquet and group list keys are indexed by list mode minus one. The set is chosen by the
// event mode.
const std::array<const char*, 3> kBanquetListKeys = {"IFH031-SearchEventList-1", "IFH031-SearchEventList-2",
                                                     "IFH031-SearchEventList-3"};
const std::array<const char*, 3> kGroupListKeys = {"IFH031-SearchEventList2-1", "IFH031-SearchEventList2-2",
                                                   "IFH031-SearchEventList2-3"};

std::string shownDate(const std::string& aDate) { return DateToString(aDate, '-', true); }

// The caller must make sure aCount is not zero, or the upper bound -1 falls below the lower bound
// 0. Every caller checks that the list is not empty first.
int clampRow(int aIndex, std::size_t aCount) { return std::clamp(aIndex, 0, static_cast<int>(aCount) - 1); }

}  // namespace

// The search field starts with the number of the contract that applies now.
TEventModel::TEventModel(TGuestListSource& aSource, DialogService& aDialogs, const TTerminalContext& aContext,
                         TBanquetPicker& aPicker, TEventChoice aOld, std::vector<std::string> aOwnOutlets)
    : source_(aSource), dialogs_(aDialogs), context_(aContext), picker_(aPicker), old_(std::move(aOld)),
      ownOutlets_(std::move(aOwnOutlets)), text_(old_.EventNo)
{
}

void TEventModel::TextChanged(const std::string& aText) { text_ = aText; }

// An empty field accepts a contract only when a ten-character contract number is shown; otherwise
// it runs search kind 3 with no condition. Ten pure digits, such as "0000012345", search by number
// (kind 1). Any other text, such as "12345", searches by name (kind 2).
bool TEventModel::Enter()
{
    const std::string text(Trim(text_));
    if (text.empty()) {
        if (detail_.EventNo.size() == 10) return true;
        SearchEventNo(3, {});
        return false;
    }
    SearchEventNo(text.size() == 10 && GetOnlyNumber(text) == text ? 1 : 2, text);
    return false;
}

void TEventModel::SearchEventNo(int aKind, const std::string& aCond)
{
    schedule_.clear();
    current_ = -1;
    text_.clear();
    detail_ = {};
    picked_.reset();
    message_ = {};
    if (aKind < 1 || aKind > 3) return;
    const TListRows count =
        source_.Read(kCountKeys[static_cast<std::size_t>(aKind - 1)], {aCond, context_.gsSaleDate,
                                                                        context_.gsMemberCodeEvent}, 2);
    if (count.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, count.read, kEventCaption);
        return;
    }
    std::string eventNo = count.rows.empty() ? std::string() : count.rows.front()[1];
    // Column 0 of the count row holds the number of matches. With more than one, the picker
    // chooses, and cancelling it leaves no number.
    if (!count.rows.empty() && StringToInteger(count.rows.front()[0]) > 1) {
        picked_ = picker_.PickBanquet(aKind, aCond);
        eventNo = picked_ ? picked_->EventNo : std::string();
    }
    eventNo = TrimCopy(eventNo);
    // showContract returns false without a message when no row comes back. In that case, and for
    // an empty number, the "none" message is set here.
    if (eventNo.empty() || !showContract(eventNo, picked_)) {
        if (message_.text.empty()) message_ = {kMsgEventNone, true, 10};
    }
}

// False when the contract could not be read (the message says why).
bool TEventModel::showContract(const std::string& aEventNo, const std::optional<TEventList>& aPicked)
{
    // Without a picked line the member code is the banquet code, so a contract found directly is
    // always read as a banquet.
    const std::string memberCode = aPicked ? aPicked->MemberCode : context_.gsMemberCodeEvent;
    const bool banquet = memberCode == context_.gsMemberCodeEvent;
    const TListRows rows = banquet ? source_.Read(kBanquetKey, {aEventNo}, 22)
                                   : source_.Read(kGroupKey, {aEventNo, memberCode}, 6);
    if (rows.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, rows.read, kEventCaption);
        message_ = {kMsgEventNone, true, 10};
        return false;
    }
    if (rows.rows.empty()) return false;
    const std::vector<std::string>& r = rows.rows.front();
    // Reset so banquet-only fields of the previous contract do not remain when a group contract is
    // shown.
    detail_ = {};
    detail_.EventNo = r[0];
    detail_.EventName = r[1];
    detail_.MemberNo = r[2];
    detail_.MemberName = r[3];
    detail_.DateFrom = shownDate(r[4]);
    detail_.DateTo = shownDate(r[5]);
    if (banquet) {
        detail_.HeadCount = r[6];
        detail_.RegistDate = shownDate(r[7]);
        detail_.ConfirmDate = shownDate(r[8]);
        detail_.PayMethod = r[9];
        detail_.CustDept = r[10];
        detail_.CustTel = r[11];
        detail_.CustContact = r[12];
        detail_.CustMobile = r[13];
        detail_.ContractStaff = r[14];
        detail_.ContractStaffTel = r[15];
        detail_.EventStaff = r[16];
        detail_.EventStaffTel = r[17];
        detail_.Remark = r[18];
        detail_.MemberCode = r[19];
        detail_.MemberCodeName = r[20];
        detail_.GuestType = r[21];
        // No schedule is read for the ad-hoc group member number.
        if (detail_.MemberNo != context_.gsEventTempMemberNo) readSchedule(aEventNo);
    } else if (aPicked) {
        detail_.MemberCode = aPicked->MemberCode;
        detail_.MemberCodeName = aPicked->MemberCodeName;
        detail_.GuestType = aPicked->GuestType;
    }
    return true;
}

void TEventModel::readSchedule(const std::string& aEventNo)
{
    const TListRows rows = source_.Read(kScheduleKey, {aEventNo}, 10);
    if (rows.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, rows.read, kEventCaption);
        return;
    }
    // Columns 4 and 8 are quantities and 5 and 9 unit amounts. Column 0 is a date, reformatted for
    // display.
    for (const auto& r : rows.rows)
        schedule_.push_back({shownDate(r[0]), r[1], r[2], r[3], StringToInteger(r[4]), Currency::fromText(r[5]),
                             r[6], r[7], StringToInteger(r[8]), Currency::fromText(r[9])});
    if (!schedule_.empty()) current_ = 0;
}

void TEventModel::Up()
{
    // Clamping stops at the ends: Up on row 0 stays on row 0.
    if (!schedule_.empty()) current_ = clampRow(current_ - 1, schedule_.size());
}

void TEventModel::Down()
{
    if (!schedule_.empty()) current_ = clampRow(current_ + 1, schedule_.size());
}

bool TEventModel::OwnOutlet(int aRow) const
{
    if (aRow < 0 || aRow >= static_cast<int>(schedule_.size())) return false;
    const std::string& name = schedule_[static_cast<std::size_t>(aRow)].UpjangName;
    // The outlet name must match an entry exactly.
    return std::find(ownOutlets_.begin(), ownOutlets_.end(), name) != ownOutlets_.end();
}

TEventChoice TEventModel::Result()
{
    // Asks only when a contract was passed in and the shown number differs, including when nothing
    // is shown. Declining keeps the old choice unchanged.
    if (!old_.EventNo.empty() && detail_.EventNo != old_.EventNo &&
        !dialogs_.AskBox(ChangeQuestion(kAskChangeEvent, old_.EventNo, detail_.EventNo)))
        return old_;
    return {detail_.EventNo, detail_.EventName, detail_.MemberNo, detail_.MemberCode, detail_.MemberCodeName,
            detail_.GuestType};
}

TEventListModel::TEventListModel(TGuestListSource& aSource, DialogService& aDialogs, const TTerminalContext& aContext,
                                 bool aBanquet, int aMode, std::string aCond)
    : source_(aSource), dialogs_(aDialogs), context_(aContext), banquet_(aBanquet), mode_(aMode),
      cond_(std::move(aCond)), eventMode_(aBanquet ? aContext.gsMemberCodeEvent : aContext.gsMemberCodeTour)
{
}

void TEventListModel::SearchEventList()
{
    list_.clear();
    current_ = -1;
    if (mode_ < 1 || mode_ > 3) return;
    // The key set follows the event mode, not banquet_. After SetEventMode with the banquet code,
    // the banquet list keys are used.
    const auto& keys = eventMode_ == context_.gsMemberCodeEvent ? kBanquetListKeys : kGroupListKeys;
    const TListRows rows =
        source_.Read(keys[static_cast<std::size_t>(mode_ - 1)], {cond_, context_.gsSaleDate, eventMode_}, 8);
    if (rows.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, rows.read, kEventListCaption);
        return;
    }
    for (const auto& r : rows.rows)
        list_.push_back({r[0], r[1], r[2], shownDate(r[3]), shownDate(r[4]), r[5], r[6], r[7]});
    if (!list_.empty()) current_ = 0;
}

void TEventListModel::SetEventMode(const std::string& aMemberCode)
{
    // Changing the mode reruns the search at once and resets the current row.
    eventMode_ = aMemberCode;
    SearchEventList();
}

void TEventListModel::Up() { SetCurrent(current_ - 1); }
void TEventListModel::Down() { SetCurrent(current_ + 1); }

void TEventListModel::SetCurrent(int aIndex)
{
    // On an empty list the current row stays -1, so Enter returns nothing.
    if (!list_.empty()) current_ = clampRow(aIndex, list_.size());
}

std::optional<TEventList> TEventListModel::Enter() const
{
    if (current_ < 0) return std::nullopt;
    return list_[static_cast<std::size_t>(current_)];
}

void NameAdHocGroup(const TTerminalContext& aContext, const std::string& aUpjangType, TRemarksLauncher& aRemarks,
                    TEventChoice& aChoice)
{
    // Only a choice of the ad-hoc group, outside food-and-beverage outlets, is renamed.
    if (aChoice.MemberNo != aContext.gsEventTempMemberNo || aUpjangType == aContext.gsUpjangTypeFnB) return;
    std::string name;
    // The name is replaced only when GetRemarks returns true with text. Otherwise the contract's
    // name stays.
    if (aRemarks.GetRemarks(kAskAdHocGroupName, name, 2, false) && !name.empty()) aChoice.EventName = name;
}

}  // namespace pos
