#pragma once
// What the ski discount screen is asked and what it hands back for one ski
// item being entered, and the interface through which the ski entry opens
// it.

#include "ski/SkiRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos {

struct TSkiDCRequest {
    std::string upjangCode, menuCode;  // the item being entered
    // Members who already got a free single-use keeping on this bill.
    std::vector<std::string> skiKeeping;
    // Named master members and the free units they already hold on this bill.
    std::vector<std::pair<std::string, std::int64_t>> freeCount;
};

struct TSkiDCResult {
    // Adult and child rate: above 0 a percentage, 0 or below a fixed unit
    // price of its absolute value.
    std::int64_t dcRate = 0, soDcRate = 0;
    TSkiUsage cntAvail{-1, -1, -1, -1, -1};  // units the member may still take per class; -1 no limit
    std::string acceptMemberNo, memberNo, memberName, memberCode, memberCodeName, guestType, memberAddNo;
    std::string remarks;
};

class TSkiDCLauncher {
public:
    virtual ~TSkiDCLauncher() = default;
    // The screen for one entry; none when it was cancelled. aKeyInData is
    // the bill's list of member numbers typed by hand.
    virtual std::optional<TSkiDCResult> ShowSkiDC(const TSkiDCRequest& aRequest,
                                                  std::vector<std::string>& aKeyInData) = 0;
};

}  // namespace pos
