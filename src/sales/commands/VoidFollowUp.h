#pragma once
// What the terminal does once a void is stored, wherever the void was
// started (the sale screen's "VOID", a table's order restore): the bill's
// receipt is printed in its void form through the reprint, the cash drawer
// opens for the money given back, and when the void gave another POS's
// bill back through this POS's current bill (its transfer rows) that number
// is taken and the next one loaded. A void that was not stored does none of
// it.

#include "payment/voiding/VoidChoice.h"

namespace pos {

class DialogService;
class TBillNumbers;
class TPrintDevices;
class TReprinter;
struct TTerminalContext;

class TVoidFollowUp {
public:
    TVoidFollowUp(const TTerminalContext& aContext, DialogService& aDialogs, TReprinter& aReprinter,
                  TPrintDevices& aDrawer, TBillNumbers& aNumbers)
        : ctx_(aContext), dialogs_(aDialogs), reprinter_(aReprinter), drawer_(aDrawer), numbers_(aNumbers)
    {
    }

    // After the void screen returned aResult for aChoice. True when this
    // POS's bill number moved on: a shown number must be shown again.
    bool AfterVoid(const TVoidChoice& aChoice, const TVoidResult& aResult);

private:
    const TTerminalContext& ctx_;
    DialogService& dialogs_;
    TReprinter& reprinter_;
    TPrintDevices& drawer_;
    TBillNumbers& numbers_;
};

}  // namespace pos
