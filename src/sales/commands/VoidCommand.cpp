/*
 * Voids a stored bill. It first checks that the bill is empty, the terminal is not in pre-sale,
 * the server is reachable and the day is not closed. Then, where needed, it asks for a manager,
 * lets the cashier choose the bill and shows the void screen.
 */
#include "sales/commands/VoidCommand.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/TerminalServices.h"
#include "sales/commands/VoidFollowUp.h"
#include "store/MasterStore.h"

namespace pos {

bool TVoidCommand::mayVoid(TSaleView& aView)
{
    if (aView.Bill().Lines().GetCount() > 0) {
        dialogs_.ErrBox(kNoVoidWhileSelling, true);
        return false;
    }
    if (ctx_.gbPreSale) {
        dialogs_.ErrBox(kMsgVoidPreSale, true);
        return false;
    }
    // ConnectDB is tried only when the terminal is not flagged off line.
    if (ctx_.gbOffLine || !data_.ConnectDB(false, false)) {
        dialogs_.ErrBox(kNoVoidOffLine, true);
        return false;
    }
    // A void after the close would change a closed day's figures; a close
    // that cannot be read counts as closed.
    if (data_.CheckClosed(ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, false)) {
        dialogs_.ErrBox(kMsgVoidClosed, true);
        return false;
    }
    return true;
}

bool TVoidCommand::managerNeeded() const
{
    if (ctx_.gbVessa) return true;
    // Only a non-Vessa terminal at an F&B outlet skips the manager check.
    return store_.GetUpjangData(0, UpjangItem::UpjangType).asText() != ctx_.gsUpjangTypeFnB;
}

void TVoidCommand::Execute(TSaleView& aView)
{
    if (!mayVoid(aView)) return;
    if (managerNeeded() && !manager_.CheckAdmin()) return;
    const std::optional<TVoidChoice> choice = billScreen_.ChooseVoidBill();
    if (!choice) return;
    // The void screen gets the chosen bill and an empty second argument.
    const TVoidResult result = voidScreen_.Show(*choice, {});
    if (result.outcome == TVoidOutcome::Voided) {
        voided(*choice, result, aView);
    } else if (!result.message.empty()) {
        dialogs_.ErrBox(result.message, true);
    }
    aView.Refresh();
}

void TVoidCommand::voided(const TVoidChoice& aChoice, const TVoidResult& aResult, TSaleView& aView)
{
    // The bill number is shown again only when the follow-up returns true.
    if (followUp_.AfterVoid(aChoice, aResult)) aView.ShowBillNo();
    std::string message = kMsgVoidDone;
    // Each approval goes on its own line; two approvals A and B give the done text, then "\rA" and
    // "\rB".
    for (const std::string& approval : aResult.forPerson) message += "\r" + approval;
    dialogs_.MsgBox(message);
}

}  // namespace pos
