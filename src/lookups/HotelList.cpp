/*
 * Turns what the cashier types into one of five room searches and runs it through the guest list
 * source. It keeps the found guests, the current row and the chosen room. Typing empties the list
 * and a search empties the text, so the order is: type, Enter to search, move, Enter to accept.
 * Result then asks before replacing a room that was passed in.
 */
#include "lookups/HotelList.h"

#include "core/DateHelpers.h"
#include "core/DialogService.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

namespace pos {
namespace {

const std::array<const char*, 5> kRoomKeys = {"IFH010-SearchRoomNo-1", "IFH010-SearchRoomNo-2",
                                              "IFH010-SearchRoomNo-3", "IFH010-SearchRoomNo-4",
                                              "IFH010-SearchRoomNo-5"};

bool onlyDigits(std::string_view aText)
{
    return std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TRoomSearch RoomSearchOf(std::string_view aText)
{
    const std::string text(aText);
    // A text that GetOnlyNumber would alter is searched as a name, and so is any text of 1-5
    // characters that holds a non-digit.
    if (text.empty() || GetOnlyNumber(text) != text) return {5, text};
    const std::size_t n = text.size();
    if (n <= 5 && !onlyDigits(text)) return {5, text};
    // Worked lengths: "12" gives kind 1 "012", "1234" kind 2 "01234", "123456" kind 3
    // "1012345600", and "12345678" kind 3 "1234567800". A text of 7, 11 or 12 digits falls through
    // to a name search.
    if (n <= 3) return {1, LPad(text, 3, '0')};
    if (n <= 5) return {2, LPad(text, 5, '0')};
    if (n == 6) return {3, "10" + text + "00"};
    if (n >= 8 && n <= 10) return {3, RPad(text, 10, '0')};
    if (n == 13) return {4, text};
    return {5, text};
}

std::string ChangeQuestion(const char* aQuestion, const std::string& aOld, const std::string& aNew)
{
    std::string text(aQuestion);
    const std::size_t first = text.find("%s");
    text.replace(first, 2, aOld);
    text.replace(text.find("%s", first + aOld.size()), 2, aNew);
    return text;
}

THotelListModel::THotelListModel(TGuestListSource& aSource, DialogService& aDialogs, std::string aOldRoomNo)
    : source_(aSource), dialogs_(aDialogs), oldRoomNo_(std::move(aOldRoomNo)), text_(oldRoomNo_)
{
}

void THotelListModel::TextChanged(const std::string& aText)
{
    // An unchanged text keeps the list, because enter() pushes the field's text here before every
    // Enter.
    if (aText == text_) return;
    text_ = aText;
    list_.clear();
    current_ = -1;
    roomNo_.clear();
    selectText_ = false;
    message_ = {kMsgHotelHint, false, 10};
}

bool THotelListModel::Enter()
{
    const std::string text(Trim(text_));
    // After a search the text is empty, so a second Enter accepts; a room of 3 characters or fewer
    // is never accepted.
    if (text.empty()) return roomNo_.size() > 3;
    const TRoomSearch search = RoomSearchOf(text);
    SearchRoomNo(search.kind, search.cond);
    return false;
}

void THotelListModel::SearchRoomNo(int aKind, const std::string& aCond)
{
    list_.clear();
    current_ = -1;
    text_.clear();
    roomNo_.clear();
    message_ = {};
    if (aKind < 1 || aKind > 5) return;
    const TListRows rows = source_.Read(kRoomKeys[static_cast<std::size_t>(aKind - 1)], {aCond}, 8);
    if (rows.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, rows.read, kHotelListCaption);
        return;
    }
    for (const auto& r : rows.rows)
        list_.push_back({r[0], r[1], DateToString(r[2], '-', true), DateToString(r[3], '-', true), r[4], r[5], r[6],
                         r[7]});
    if (list_.empty()) {
        message_ = {kMsgHotelNone, true, 10};
        return;
    }
    makeCurrent(0);
}

void THotelListModel::Up() { makeCurrent(current_ - 1); }
void THotelListModel::Down() { makeCurrent(current_ + 1); }
void THotelListModel::SetCurrent(int aIndex) { makeCurrent(aIndex); }

void THotelListModel::makeCurrent(int aIndex)
{
    if (list_.empty()) return;
    // The index is clamped, so Up on the first row and Down on the last stay put; an empty list
    // leaves current_ at -1.
    current_ = std::clamp(aIndex, 0, static_cast<int>(list_.size()) - 1);
    roomNo_ = list_[static_cast<std::size_t>(current_)].RoomNo;
    selectText_ = true;
}

std::string THotelListModel::Result()
{
    if (!oldRoomNo_.empty() && roomNo_ != oldRoomNo_ &&
        !dialogs_.AskBox(ChangeQuestion(kAskChangeRoom, oldRoomNo_, roomNo_)))
        return oldRoomNo_;
    return roomNo_;
}

}  // namespace pos
