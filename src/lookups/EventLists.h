#pragma once
// Group (event) contracts: "단체 계약 사항" shows one contract found by its
// number, its group's number or its name, with a banquet's details and meal
// schedule; "단체 계약 목록" lists the contracts a search matched, or the
// tour, bus and partner-group contracts of today. The models of TfrmEvent
// and TfrmEventList.

#include "core/Currency.h"
#include "lookups/HotelList.h"

#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;

struct TEventList {
    std::string EventNo, EventName;
    std::string MemberName;      // the group
    std::string DateFrom, DateTo;  // "yyyy-mm-dd"
    std::string MemberCode, MemberCodeName, GuestType;
};

// The contract the contract screen shows; the banquet fields stay empty for
// other groups.
struct TEventDetail {
    std::string EventNo, EventName, MemberNo, MemberName, DateFrom, DateTo;  // dates "yyyy-mm-dd"
    std::string HeadCount, RegistDate, ConfirmDate, PayMethod;
    std::string CustDept, CustTel, CustContact, CustMobile;
    std::string ContractStaff, ContractStaffTel, EventStaff, EventStaffTel;
    std::string Remark, MemberCode, MemberCodeName, GuestType;
};

// One meal of a banquet: contracted and served.
struct TEventSchedule {
    std::string Date;  // "yyyy-mm-dd"
    std::string UpjangName;
    std::string ContractTime, ContractMenu;
    std::int64_t ContractQty = 0;
    Currency ContractUnitAmt;
    std::string ResultTime, ResultMenu;
    std::int64_t ResultQty = 0;
    Currency ResultUnitAmt;
};

inline constexpr const char* kEventCaption = "단체 계약 사항";
inline constexpr const char* kEventListCaption = "단체 계약 목록";
inline constexpr const char* kMsgEventHint = "연회번호, 단체번호, 연회명 등 검색할 조건을 입력하십시오.";
inline constexpr const char* kMsgEventNone = "검색 조건에 맞는 연회 계약이 없습니다.";
inline constexpr const char* kMsgEventListHint = "원하는 연회 계약을 선택하십시오.";
inline constexpr const char* kAskChangeEvent = "기존 연회(%s)를 새로 선택한 연회(%s)로 변경하시겠습니까?";

inline constexpr const char* kAskAdHocGroupName = "연회(단체)명을 입력하십시오.";

// The ad-hoc group (gsEventTempMemberNo) stands for any group without a
// contract of its own. Outside the food-and-beverage outlets (aUpjangType)
// the cashier names it: a name of at least two characters replaces the
// contract's; cancelled, the choice keeps the contract's name.
void NameAdHocGroup(const TTerminalContext& aContext, const std::string& aUpjangType, TRemarksLauncher& aRemarks,
                    TEventChoice& aChoice);

// The contract list opened by the contract screen when a search matched
// more than one banquet: the picked line, or nothing.
class TBanquetPicker {
public:
    virtual ~TBanquetPicker() = default;
    virtual std::optional<TEventList> PickBanquet(int aMode, const std::string& aCond) = 0;
};

class TEventModel final : public TSearchListModel {
public:
    // aOld: the contract applied now (its number is the first search text).
    // aOwnOutlets: this terminal's outlet names, whose meals are marked.
    TEventModel(TGuestListSource& aSource, DialogService& aDialogs, const TTerminalContext& aContext,
                TBanquetPicker& aPicker, TEventChoice aOld, std::vector<std::string> aOwnOutlets);

    void TextChanged(const std::string& aText) override;
    // Enter: ten digits or capitals search the number, other text the
    // names; an empty field accepts a shown contract, or lists today's.
    // True when the screen closes with OK.
    bool Enter() override;
    void SearchEventNo(int aKind, const std::string& aCond);
    void Up() override;
    void Down() override;

    // Closing with OK: the shown contract, or the one passed in (whole)
    // when the cashier declines the change.
    TEventChoice Result();

    const std::string& Text() const override { return text_; }
    const TEventDetail& Detail() const { return detail_; }
    const std::vector<TEventSchedule>& Schedule() const { return schedule_; }
    int Current() const { return current_; }
    // The meal is at one of this terminal's outlets.
    bool OwnOutlet(int aRow) const;
    const TListMessage& Message() const override { return message_; }

private:
    bool showContract(const std::string& aEventNo, const std::optional<TEventList>& aPicked);
    void readSchedule(const std::string& aEventNo);

    TGuestListSource& source_;
    DialogService& dialogs_;
    const TTerminalContext& context_;
    TBanquetPicker& picker_;
    TEventChoice old_;
    std::vector<std::string> ownOutlets_;
    std::string text_;
    TEventDetail detail_;
    std::optional<TEventList> picked_;
    std::vector<TEventSchedule> schedule_;
    int current_ = -1;
    TListMessage message_{kMsgEventHint, false, -1};
};

class TEventListModel {
public:
    // aBanquet: banquets only, found by search kind aMode (1-3) and aCond;
    // otherwise the groups of the member code a group button chose (tour
    // agencies first).
    TEventListModel(TGuestListSource& aSource, DialogService& aDialogs, const TTerminalContext& aContext,
                    bool aBanquet, int aMode, std::string aCond);

    bool Banquet() const { return banquet_; }
    void SearchEventList();
    // A group button: the member code of tour, bus or partner groups.
    void SetEventMode(const std::string& aMemberCode);
    const std::string& EventMode() const { return eventMode_; }
    void Up();
    void Down();
    void SetCurrent(int aIndex);
    // Enter: the current line, or nothing when the list is empty.
    std::optional<TEventList> Enter() const;

    const std::vector<TEventList>& List() const { return list_; }
    int Current() const { return current_; }
    const TListMessage& Message() const { return message_; }

private:
    TGuestListSource& source_;
    DialogService& dialogs_;
    const TTerminalContext& context_;
    bool banquet_;
    int mode_;
    std::string cond_;
    std::string eventMode_;
    std::vector<TEventList> list_;
    int current_ = -1;
    TListMessage message_{kMsgEventListHint, false, 10};
};

}  // namespace pos
