#pragma once
// What passes from the choice of a bill to void (the void bill screen, or a
// table's order restore) to the void screen that runs it.

#include "core/Currency.h"
#include "payment/voiding/VoidBill.h"

#include <string>
#include <vector>

namespace pos {

// One line the cashier chose to void, with the amount it is voided for: its
// stored amount, or less after a unit-price correction on the bill screen.
struct TVoidChoiceLine {
    int seq = 0;            // the line's sequence in the stored bill
    Currency voidAmount;    // what the void gives back for it
    bool corrected = false; // the amount was corrected on the bill screen
};

// The bill and the lines to void. Every line still voidable may be listed
// (a whole void), or some of them (a partial void).
struct TVoidChoice {
    std::string posNo, billNo;
    std::vector<TVoidChoiceLine> lines;
};

// The void screen: shows the chosen bill's stored payments, runs the void
// and says how it ended; a message left in the result is for the caller to
// show (what the screen showed itself is not repeated). aRemarks is stored with the void's rows (empty from
// the sale screen; a table restore names its table).
class TVoidScreen {
public:
    virtual ~TVoidScreen() = default;
    virtual TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) = 0;
};

}  // namespace pos
