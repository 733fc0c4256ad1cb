#pragma once
// The business-date side of a pre-sale ("예약판매"): while it lasts the bill
// is sold for a later date (aDate, the range beginning at aDateFrom) and
// the real business date is kept aside; its end brings that date back.
// TPreSaleRange is the date screen's choice ("예약판매 날짜").

#include <array>
#include <string>

namespace pos {

struct TTerminalContext;

void StartPreSale(TTerminalContext& aContext, const std::string& aDateFrom, const std::string& aDate);
void EndPreSale(TTerminalContext& aContext);

// Terminals below POS "90" always pre-sell for the next business day; the
// others choose a range on the date screen.
bool PreSaleChoosesDates(const std::string& aMasterPosNo);
// The message that tells the cashier of the next-day pre-sale
// (aDate "yyyymmdd").
std::string PreSaleTomorrowMessage(const std::string& aDate);

// A contiguous range of days among today and the next four, starting with
// tomorrow alone. A day outside the range stretches it to that day; a day
// inside it makes that day the whole range (so every range can be reached:
// its first day, then its last).
class TPreSaleRange {
public:
    static constexpr int kDays = 5;
    static constexpr int kMaxDays = kDays - 1;

    explicit TPreSaleRange(const std::string& aToday);  // "yyyymmdd"

    const std::string& Date(int aIndex) const { return dates_[static_cast<std::size_t>(aIndex)]; }
    int First() const { return first_; }
    int Last() const { return last_; }
    bool Contains(int aIndex) const { return first_ <= aIndex && aIndex <= last_; }
    const std::string& DateFrom() const { return Date(first_); }
    const std::string& DateTo() const { return Date(last_); }

    void Press(int aIndex);
    // Empty when the range may be confirmed; otherwise the refusal.
    std::string Refusal() const;

private:
    std::array<std::string, kDays> dates_;
    int first_ = 1;
    int last_ = 1;
};

}  // namespace pos
