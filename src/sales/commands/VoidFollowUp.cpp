/*
 * Carries out the steps that follow a void the server stored, in a fixed order: the receipt, then
 * the drawer, then the bill number.
 */
#include "sales/commands/VoidFollowUp.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/recording/BillNumbers.h"
#include "sales/reprint/ReprintReceipt.h"

#include <charconv>

namespace pos {

bool TVoidFollowUp::AfterVoid(const TVoidChoice& aChoice, const TVoidResult& aResult)
{
    if (aResult.outcome != TVoidOutcome::Voided) return false;
    std::int64_t billNo = 0;
    // When the bill number does not parse, billNo stays 0 and the reprint is still asked for.
    std::from_chars(aChoice.billNo.data(), aChoice.billNo.data() + aChoice.billNo.size(), billNo);
    // The void form of the bill's receipt: the voided lines and payments.
    const TReprintRequest receipt{ctx_.gsSaleDate, aChoice.posNo, billNo, false, false, false};
    if (!reprinter_.Reprint(receipt).Printed()) dialogs_.ErrBox(kMsgReceiptNotPrinted, true);
    // The drawer opens even when the receipt failed, and the callback ignores its result.
    drawer_.OpenCashDrawer([](bool) {});
    if (!aResult.currentBillUsed) return false;
    numbers_.Advance();
    return true;
}

}  // namespace pos
