#pragma once
// The guest-count screen's rules ("객수"): when it may close, and the signs
// the counts take on the bill. A return bill counts its guests negative, as
// its quantities are; a sale counts them positive whatever was typed.

#include <cstdint>
#include <string>

namespace pos {

inline constexpr const char* kMsgGuestCountRequired = "객수를 반드시 입력하셔야 합니다.";

struct TGuestCounts {
    std::int64_t korean = 0;
    std::int64_t foreign = 0;
};

// Empty when the screen may close with these counts; otherwise the refusal.
// A count the bill must have (a newly opened table, the first line of a
// bill) cannot be left at nothing.
std::string GuestCountRefusal(bool aMustInput, TGuestCounts aCounts);

// The counts with the sign of the bill kind (aSaleGubun 0: sale).
TGuestCounts GuestCountsForBill(TGuestCounts aCounts, int aSaleGubun);

}  // namespace pos
