/*
 * Moves the terminal's sale date into and out of a pre-sale and keeps the date screen's range of
 * days. StartPreSale saves the real date and sets the pre-sale dates. EndPreSale restores the
 * saved date.
 */
#include "sales/PreSale.h"

#include "core/DateHelpers.h"
#include "core/TerminalContext.h"

namespace pos {

void StartPreSale(TTerminalContext& aContext, const std::string& aDateFrom, const std::string& aDate)
{
    // Only the first start saves the date, so a second start during a pre-sale cannot overwrite
    // the real date with a pre-sale one.
    if (!aContext.gbPreSale) aContext.gsSaleDateBackup = aContext.gsSaleDate;
    aContext.gbPreSale = true;
    aContext.gsPreSaleDateFrom = aDateFrom;
    aContext.gsSaleDate = aDate;
}

void EndPreSale(TTerminalContext& aContext)
{
    aContext.gbPreSale = false;
    // When no date was saved, the business date falls back to gsToday.
    aContext.gsSaleDate = aContext.gsSaleDateBackup.empty() ? aContext.gsToday : aContext.gsSaleDateBackup;
    aContext.gsSaleDateBackup.clear();
    aContext.gsPreSaleDateFrom.clear();
}

// This compares text, not numbers: "90" and "95" choose dates, "89" does not.
bool PreSaleChoosesDates(const std::string& aMasterPosNo) { return aMasterPosNo >= "90"; }

std::string PreSaleTomorrowMessage(const std::string& aDate)
{
    return "내일(" + DateToString(aDate, '-') + ")로 예약판매 합니다.";
}

TPreSaleRange::TPreSaleRange(const std::string& aToday)
{
    for (int i = 0; i < kDays; ++i) dates_[static_cast<std::size_t>(i)] = AddDays(aToday, i).value_or(std::string());
}

void TPreSaleRange::Press(int aIndex)
{
    if (aIndex < 0 || aIndex >= kDays) return;
    // Pressing a day inside the range shrinks the range to that day. For example, with range 1-3,
    // pressing 2 gives 2-2.
    if (Contains(aIndex)) {
        first_ = last_ = aIndex;
    } else if (aIndex < first_) {
        first_ = aIndex;
    } else {
        last_ = aIndex;
    }
}

std::string TPreSaleRange::Refusal() const
{
    // With kDays 5, kMaxDays is 4, so only the whole range 0-4 (five days) is refused.
    if (last_ - first_ + 1 > kMaxDays)
        return "날짜 범위는 최대 " + std::to_string(kMaxDays) + "일 이내로 선택하셔야 합니다.";
    return {};
}

}  // namespace pos
