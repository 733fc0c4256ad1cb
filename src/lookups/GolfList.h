#pragma once
// "Golf 내장객": golf players on the course today found by locker (three
// digits), tee-off hour (two digits) or the first letter of the name; the
// chosen locker and its player's member number are what the screen returns.
// The model of TfrmGolfList.

#include "lookups/HotelList.h"

#include <array>
#include <string>
#include <vector>

namespace pos {

struct TGolfList {
    std::string MemberName, LockerNo, TeeOffTime, MemberNo;
};

// The fifteen initial-letter buttons: caption and the name range [from, to).
struct TNameRange {
    const char* caption;
    std::string from, to;
};
const std::array<TNameRange, 15>& GolfNameRanges();

inline constexpr const char* kGolfListCaption = "Golf 내장객";
inline constexpr const char* kMsgGolfHint = "락카번호(3자리), Tee Off시간(2자리) 또는 내장객명 앞글자를 입력하십시오.";
inline constexpr const char* kMsgLockerSettled = "번 락카는 이미 정산이 끝났습니다.";
inline constexpr const char* kMsgLockerEmpty = "번 락카에 내장 중인 고객이 없습니다.";
inline constexpr const char* kAskChangeLocker = "기존 락카(%s)를 새로 선택한 락카(%s)로 변경하시겠습니까?";

// The value the screen returns.
struct TGolfChoice {
    std::string LockerNo, MemberNo;
};

class TGolfListModel final : public TSearchListModel {
public:
    // aOld: the locker passed in (the first text of the field) and its
    // player's member number. aMustCome: only a locker with a player.
    TGolfListModel(TGuestListSource& aSource, DialogService& aDialogs, std::string aSaleDate, TGolfChoice aOld,
                   bool aMustCome);

    void TextChanged(const std::string& aText) override;
    // Enter: an empty field accepts a chosen three-character locker; two
    // digits search the tee-off hour, three the locker; anything else does
    // nothing. True when the screen closes with OK.
    bool Enter() override;
    // An initial-letter button (0 "ㄱ" ... 14 "A~Z").
    void Initial(int aButton);
    void SearchLockerNo(int aKind, const std::string& aCondFrom, const std::string& aCondTo);
    void Up() override;
    void Down() override;
    void SetCurrent(int aIndex);

    // Closing with OK: the chosen locker and member, or the ones passed in
    // (both) when the cashier declines the change.
    TGolfChoice Result();

    const std::string& Text() const override { return text_; }
    const std::string& LockerNo() const { return chosen_.LockerNo; }  // lblLockerNo
    const std::vector<TGolfList>& List() const { return list_; }
    int Current() const { return current_; }
    const TListMessage& Message() const override { return message_; }
    bool SelectText() const override { return selectText_; }

private:
    void makeCurrent(int aIndex);
    void explainEmptyLocker(const std::string& aLockerNo);

    TGuestListSource& source_;
    DialogService& dialogs_;
    std::string saleDate_;
    TGolfChoice old_;
    bool mustCome_;
    std::string text_;
    TGolfChoice chosen_;
    std::vector<TGolfList> list_;
    int current_ = -1;
    TListMessage message_;
    bool selectText_ = false;
};

}  // namespace pos
