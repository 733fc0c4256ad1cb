#pragma once
// What the sale screen's "결제조정" command gets from the modification
// screens (PayModify): how the modification ended, the bill it was for and
// the new tender lines the modifier was handed.

#include "payment/PayLines.h"
#include "payment/modify/PayModifier.h"

#include <optional>

namespace pos {

struct TPayModifyRun {
    // Modified: committed, the caller prints and reports; Unknown: its
    // message is the caller's to say; otherwise what the screens had to say
    // was said there (nothing chosen, or the cashier left the screen).
    TModifyResult result;
    std::optional<TModifyBill> bill;  // the bill chosen
    TPayLines lines;                  // the new payment handed to the modifier
};

// The bill screen, then the modification screen over it.
class TPayModifyScreens {
public:
    virtual ~TPayModifyScreens() = default;
    virtual TPayModifyRun PayModify() = 0;
};

}  // namespace pos
