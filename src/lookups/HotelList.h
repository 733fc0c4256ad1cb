#pragma once
// "호텔 투숙객 조회": hotel guests in house found by what the guest can tell
// (room, member number, resident number, name); the chosen room is what
// the screen returns. The model of TfrmHotelList.

#include "lookups/GuestLists.h"

#include <string>
#include <string_view>
#include <vector>

namespace pos {

struct THotelList {
    std::string UpjangName;  // the hotel
    std::string RoomNo, CheckInDate, CheckOutDate;  // dates "yyyy-mm-dd"
    std::string MemberNo, MemberName;
    std::string ComeName;  // the guest staying
    std::string GuestTypeName;
};

// Which statement a search text runs ("IFH010-SearchRoomNo-" + kind) and
// with which value: a room number (1-3 characters: kind 1, "000"; 4-5:
// kind 2, "00000"), a member number (6: kind 3, "10" + text + "00"; 8-10:
// kind 3 padded with "0" to 10), a resident number (13: kind 4), anything
// else a name (kind 5, as typed). A short text with a capital letter is no
// room number and is searched as a name.
struct TRoomSearch {
    int kind = 5;
    std::string cond;
};
TRoomSearch RoomSearchOf(std::string_view aText);

inline constexpr const char* kHotelListCaption = "호텔 투숙객 조회";
inline constexpr const char* kMsgHotelHint = "객실번호, 회원번호, 회원성명, 투숙객명 등 검색할 조건을 입력하십시오.";
inline constexpr const char* kMsgHotelNone = "검색 조건에 맞는 투숙 고객이 없습니다.";
inline constexpr const char* kAskChangeRoom = "기존 객실(%s)을 새로 선택한 객실(%s)로 변경하시겠습니까?";

// kAsk... with both %s replaced, old first.
std::string ChangeQuestion(const char* aQuestion, const std::string& aOld, const std::string& aNew);

class THotelListModel final : public TSearchListModel {
public:
    // aOldRoomNo: the room passed in, shown as the first search text.
    THotelListModel(TGuestListSource& aSource, DialogService& aDialogs, std::string aOldRoomNo);

    // The cashier typed: the list and the chosen room are emptied (Enter
    // must not accept a room of an earlier search) and the hint shows.
    void TextChanged(const std::string& aText) override;
    // Enter: an empty text accepts a chosen room of more than 3 characters;
    // any other text searches. True when the screen closes with OK.
    bool Enter() override;
    void SearchRoomNo(int aKind, const std::string& aCond);
    void Up() override;
    void Down() override;
    void SetCurrent(int aIndex);

    // Closing with OK: the chosen room, or the room passed in when the
    // cashier declines to change it.
    std::string Result();

    const std::string& Text() const override { return text_; }
    const std::string& RoomNo() const { return roomNo_; }  // lblRoomNo
    const std::vector<THotelList>& List() const { return list_; }
    int Current() const { return current_; }
    const TListMessage& Message() const override { return message_; }
    // The search text is selected (after a search or a move).
    bool SelectText() const override { return selectText_; }

private:
    void makeCurrent(int aIndex);

    TGuestListSource& source_;
    DialogService& dialogs_;
    std::string oldRoomNo_;
    std::string text_;
    std::string roomNo_;
    std::vector<THotelList> list_;
    int current_ = -1;
    TListMessage message_;
    bool selectText_ = false;
};

}  // namespace pos
