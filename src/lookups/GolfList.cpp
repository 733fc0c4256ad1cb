/*
 * The model of the golf-player lookup. Typed digits or an initial-letter button run one of three
 * keyed locker queries, and moving the current row sets the chosen locker and member. When a
 * locker search finds no player, a further query tells a settled round from a player who has not
 * come. In the second case the locker alone may be chosen. Result confirms with the cashier before
 * replacing a three-character locker that was passed in.
 */
#include "lookups/GolfList.h"

#include "core/DialogService.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace pos {
namespace {

// Indexed by search kind minus one: 1 is the tee-off hour, 2 the locker, 3 the name range.
const std::array<const char*, 3> kLockerKeys = {"IFH020-SearchLockerNo-1", "IFH020-SearchLockerNo-2",
                                                "IFH020-SearchLockerNo-3"};
const char* const kLockerSettledKey = "IFH020-SearchLockerNo-4";

bool allDigits(const std::string& aText)
{
    // Empty text counts as not all digits.
    return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const std::array<TNameRange, 15>& GolfNameRanges()
{
    // Each Hangul button spans from its first syllable up to the next button's syllable. The Latin
    // button's upper bound is 31 'Z' characters.
    static const std::array<TNameRange, 15> ranges = {{
        {"ㄱ", "가", "나"}, {"ㄴ", "나", "다"}, {"ㄷ", "다", "라"}, {"ㄹ", "라", "마"}, {"ㅁ", "마", "바"},
        {"ㅂ", "바", "사"}, {"ㅅ", "사", "아"}, {"ㅇ", "아", "자"}, {"ㅈ", "자", "차"}, {"ㅊ", "차", "카"},
        {"ㅋ", "카", "타"}, {"ㅌ", "타", "파"}, {"ㅍ", "파", "하"}, {"ㅎ", "하", "힝"},
        {"A~Z", "A", std::string(31, 'Z')},
    }};
    return ranges;
}

TGolfListModel::TGolfListModel(TGuestListSource& aSource, DialogService& aDialogs, std::string aSaleDate,
                               TGolfChoice aOld, bool aMustCome)
    : source_(aSource), dialogs_(aDialogs), saleDate_(std::move(aSaleDate)), old_(std::move(aOld)),
      mustCome_(aMustCome), text_(old_.LockerNo)
{
}

void TGolfListModel::TextChanged(const std::string& aText)
{
    // Ignoring the same text again keeps the choice and the message as they are.
    if (aText == text_) return;
    text_ = aText;
    // The list stays and so does its current row; a locker taken as typed
    // (no player listed) goes with the text it came from.
    if (current_ < 0) chosen_ = {};
    selectText_ = false;
    message_ = {kMsgGolfHint, false, 10};
}

bool TGolfListModel::Enter()
{
    const std::string text(Trim(text_));
    // An empty field closes with OK only when a three-character locker is chosen.
    if (text.empty()) return chosen_.LockerNo.size() == 3;
    if (!allDigits(text)) return false;
    // Two digits are taken as an hour: "07" searches "0700". Three digits, such as "123", search
    // that locker. "1234" or "ab" do nothing.
    if (text.size() == 2) SearchLockerNo(1, text + "00", {});
    else if (text.size() == 3) SearchLockerNo(2, text, {});
    return false;
}

void TGolfListModel::Initial(int aButton)
{
    // A button index outside the 15 ranges is ignored.
    if (aButton < 0 || aButton >= static_cast<int>(GolfNameRanges().size())) return;
    const TNameRange& range = GolfNameRanges()[static_cast<std::size_t>(aButton)];
    SearchLockerNo(3, range.from, range.to);
}

void TGolfListModel::SearchLockerNo(int aKind, const std::string& aCondFrom, const std::string& aCondTo)
{
    list_.clear();
    current_ = -1;
    text_.clear();
    chosen_ = {};
    message_ = {};
    if (aKind < 1 || aKind > 3) return;
    std::vector<std::string> params{saleDate_, aCondFrom};
    // Only the name range needs a second bound.
    if (aKind == 3) params.push_back(aCondTo);
    const TListRows rows = source_.Read(kLockerKeys[static_cast<std::size_t>(aKind - 1)], params, 4);
    if (rows.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, rows.read, kGolfListCaption);
        return;
    }
    for (const auto& r : rows.rows) list_.push_back({r[0], r[1], r[2], r[3]});
    if (!list_.empty()) {
        // The typed locker when it is listed, else the first row.
        const auto typed = std::find_if(list_.begin(), list_.end(),
                                        [&](const TGolfList& l) { return aKind == 2 && l.LockerNo == aCondFrom; });
        makeCurrent(typed == list_.end() ? 0 : static_cast<int>(typed - list_.begin()));
        return;
    }
    // An empty hour or name search shows no message.
    if (aKind == 2) explainEmptyLocker(aCondFrom);
}

// Nobody is on the course with this locker: either the round is settled,
// or the player has not come (a locker may still be charged then, unless a
// player is required).
void TGolfListModel::explainEmptyLocker(const std::string& aLockerNo)
{
    const TListRows settled = source_.Read(kLockerSettledKey, {saleDate_, aLockerNo}, 1);
    if (settled.read != TListRead::Rows) {
        ShowListReadFailure(dialogs_, settled.read, kGolfListCaption);
        return;
    }
    // A non-zero first column in the first row means the round is settled, and nothing is chosen.
    if (!settled.rows.empty() && StringToInteger(settled.rows.front()[0]) != 0) {
        message_ = {aLockerNo + kMsgLockerSettled, true, 10};
        return;
    }
    message_ = {aLockerNo + kMsgLockerEmpty, true, 10};
    // When no player is required, the locker is chosen with an empty member number, so Enter on an
    // empty field can accept it.
    if (!mustCome_) chosen_ = {aLockerNo, {}};
}

void TGolfListModel::Up() { makeCurrent(current_ - 1); }
void TGolfListModel::Down() { makeCurrent(current_ + 1); }
void TGolfListModel::SetCurrent(int aIndex) { makeCurrent(aIndex); }

void TGolfListModel::makeCurrent(int aIndex)
{
    if (list_.empty()) return;
    // Clamping keeps Up and Down at the ends. Each move also replaces the chosen locker and member
    // and selects the field text.
    current_ = std::clamp(aIndex, 0, static_cast<int>(list_.size()) - 1);
    const TGolfList& row = list_[static_cast<std::size_t>(current_)];
    chosen_ = {row.LockerNo, row.MemberNo};
    selectText_ = true;
}

TGolfChoice TGolfListModel::Result()
{
    // Asks only when a three-character locker was passed in and the choice differs. Declining
    // returns the old locker and member together.
    if (old_.LockerNo.size() == 3 && chosen_.LockerNo != old_.LockerNo &&
        !dialogs_.AskBox(ChangeQuestion(kAskChangeLocker, old_.LockerNo, chosen_.LockerNo)))
        return old_;
    return chosen_;
}

}  // namespace pos
