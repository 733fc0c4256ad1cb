#pragma once
// What the files of the payment model share inside the model: the small
// rules of its fields and card lines, and the adding of a line. Only the
// model's own sources include this.

#include "core/TextHelpers.h"
#include "payment/PayModel.h"

#include <algorithm>
#include <cctype>

namespace pos::paymodel {

using F = TPayField;
using K = TPayKind;

inline constexpr std::size_t kCardSlot = 0;
inline constexpr std::size_t kEasyCheckSlot = 1;
inline std::size_t trackSlot(TPayKind aKind) { return aKind == K::EasyCheck ? kEasyCheckSlot : kCardSlot; }

struct TCardFields {
    F amount, number, validThru, halbu;
};
inline TCardFields cardFields(TPayKind aKind)
{
    if (aKind == K::EasyCheck) return {F::EasyCheckAmt, F::EasyCheckNo, F::EasyCheckValidThru, F::EasyCheckHalbuMonth};
    return {F::CardAmt, F::CardNo, F::CardValidThru, F::CardHalbuMonth};
}

inline std::string wholeText(Currency aAmount) { return std::to_string(aAmount.truncWon()); }

// "yymm" (or fewer digits) as the list shows an expiry: "YY/MM".
inline std::string slashedExpiry(const std::string& aExpiry)
{
    const std::string four = LPad(std::to_string(StringToInteger(aExpiry)), 4, '0');
    return four.substr(0, 2) + "/" + four.substr(2, 2);
}

// A name as a card line keeps it: at most 20 bytes, no trailing blank.
inline std::string cutName(const std::string& aName, int aBytes)
{
    std::string cut = CopyStr(aName, 1, aBytes);
    return std::string(Trim(cut));
}

inline bool hasDigit(const std::string& aText)
{
    return std::any_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A card number as typed or read: 14 to 16 characters.
inline bool cardNumberLength(const std::string& aCardNo) { return aCardNo.size() >= 14 && aCardNo.size() <= 16; }

// The track of a card panel: a text read with its start sentinel loses its
// first and last character.
inline std::string keptTrack(const std::string& aText)
{
    if (aText.size() > 2 && aText.front() == ';') return aText.substr(1, aText.size() - 2);
    return aText;
}

// A swipe from the sale screen is track data: it has the separator.
inline bool holdsTrack(const std::string& aText) { return aText.find('=') != std::string::npos; }

// The amount fields whose panel proposes the remaining amount on entry.
inline bool isProposingAmount(TPayField aField)
{
    return aField == F::CashAmt || aField == F::CardAmt || aField == F::EasyCheckAmt || aField == F::RoomAmt ||
           aField == F::LockerAmt || aField == F::EventAmt || aField == F::CreditAmt;
}

}  // namespace pos::paymodel

namespace pos {

template <class T>
bool TPayModel::addLine(TPayKind aKind, std::vector<T>& aList, T aLine)
{
    aList.push_back(std::move(aLine));
    current(aKind) = static_cast<int>(aList.size()) - 1;
    return settle();
}

}  // namespace pos
