/*
 * Checks the guest-count screen's input and gives the counts the bill's sign.
 */
#include "sales/GuestCount.h"

#include <cstdlib>

namespace pos {

std::string GuestCountRefusal(bool aMustInput, TGuestCounts aCounts)
{
    if (aMustInput && aCounts.korean == 0 && aCounts.foreign == 0) return kMsgGuestCountRequired;
    return {};
}

TGuestCounts GuestCountsForBill(TGuestCounts aCounts, int aSaleGubun)
{
    const std::int64_t sign = aSaleGubun != 0 ? -1 : 1;
    // abs comes first, so a return turns typed 3 or -3 into -3, and a sale turns either into 3.
    return {sign * std::abs(aCounts.korean), sign * std::abs(aCounts.foreign)};
}

}  // namespace pos
