/*
 * Turns the typed text into a four-digit bill number, has the modifier read and check that bill,
 * and keeps the result for the screen.
 */
#include "payment/modify/PayModifyBillModel.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace pos {

// Trims the text, then accepts one to four ASCII digits, left-padded with zeros. For example, " 12
// " gives "0012", while "12345" or "1a" give empty.
std::string ModifyBillNumber(const std::string& aTyped)
{
    const std::string typed(Trim(aTyped));
    if (typed.empty() || typed.size() > 4 ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return LPad(typed, 4, '0');
}

TPayModifyBillModel::TPayModifyBillModel(const TTerminalContext& aContext, TPayModifier& aModifier,
                                         DialogService& aDialogs)
    : modifier_(aModifier),
      dialogs_(aDialogs),
      typed_(LPad(std::to_string(std::max<std::int64_t>(aContext.giBillNo - 1, 0)), 4, '0'))
{
}

bool TPayModifyBillModel::Enter()
{
    // Cleared first, so a failed Enter never leaves the previous bill in Bill().
    bill_.reset();
    const std::string billNo = ModifyBillNumber(typed_);
    if (billNo.empty()) return false;
    std::string message;
    bill_ = modifier_.Read(billNo, message);
    // An empty message means the refusal was already said, so no second box is shown.
    if (!bill_ && !message.empty()) dialogs_.ErrBox(message, true);
    return bill_.has_value();
}

}  // namespace pos
