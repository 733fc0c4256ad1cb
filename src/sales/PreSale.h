#pragma once
// The business-date side of a pre-sale ("예약판매"): while it lasts the bill
// is sold for a later date (aDate, the range beginning at aDateFrom) and
// the real business date is kept aside; its end brings that date back.

#include <string>

namespace pos {

struct TTerminalContext;

void StartPreSale(TTerminalContext& aContext, const std::string& aDateFrom, const std::string& aDate);
void EndPreSale(TTerminalContext& aContext);

}  // namespace pos
