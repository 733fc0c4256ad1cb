/*
 * Runs a void with no screen, for whole bills only, and answers the void engine's questions with
 * yes/no message boxes.
 */
#include "startup/ui/ScreenlessVoid.h"

#include "core/DialogService.h"

#include <algorithm>

namespace pos {

TVoidResult TScreenlessVoidFallback::Show(const TVoidChoice& aChoice, const std::string& aRemarks)
{
    std::string message;
    const std::optional<TStoredVoidBill> bill = engine_.Read(aChoice.posNo, aChoice.billNo, {}, message);
    // A bill the engine cannot read is refused with the engine's own message.
    if (!bill) return {TVoidOutcome::Refused, message, {}};
    const bool corrected =
        std::any_of(aChoice.lines.begin(), aChoice.lines.end(), [](const TVoidChoiceLine& l) { return l.corrected; });
    // Counts only are compared, not which lines. Any corrected line, or a line count that differs
    // from the stored bill's, is refused: choosing 2 lines of a 3-line bill is refused.
    if (corrected || aChoice.lines.size() != bill->lines.size())
        return {TVoidOutcome::Refused, kMsgScreenlessVoidWholeOnly, {}};
    return engine_.Run(*bill, WholeVoidPlan(*bill), aRemarks);
}

bool TDialogVoidQuestions::RefundFailedCardAsCash(const TVoidCard&, const std::string& aCode,
                                                     const std::string& aMessage)
{
    // The box shows the card error's message followed by its code in parentheses. Yes means the
    // failed card is voided as cash.
    return dialogs_.AskBox("카드 승인 에러 :\r" + aMessage + "(" + aCode +
                           ")\r에러난 카드건을 현금으로 VOID 처리하시겠습니까?");
}

bool TDialogVoidQuestions::EasyCheckCancelled(const TVoidPayment& aPayment)
{
    return dialogs_.AskBox("이지체크 단말기에서 " + aPayment.amount.toText() + "원 승인을 취소하셨습니까?");
}

}  // namespace pos
