/*
 * Runs the payment modification command: picks a bill, opens the modification screen with
 * approvals bound to that bill, then settles the approval journal by the outcome. The guest-list,
 * remark and launcher objects are made for each call, live only during it and are passed to the
 * screen through TPayModifyDeps.
 */
#include "startup/ui/ProgramPayModify.h"

#include "db/DayLog.h"
#include "lookups/Lookups.h"
#include "lookups/ui/GuestListScreens.h"
#include "payment/modify/PayModifyModel.h"
#include "payment/modify/ui/PayModifyScreen.h"
#include "payment/ui/PayScreen.h"
#include "payment/ui/TfrmPay.h"  // PayScreen.h assigns the screen to a QPointer inline
#include "startup/ui/ProgramServices.h"

#include <QApplication>

namespace pos {

namespace {

const char* const kLogApprovalJournal = "ICI010-ApprovalJournal";  // the payment screen's heading

}  // namespace

TPayModifyRun TProgramPayModifyScreens::PayModify()
{
    QWidget* over = QApplication::activeWindow();
    const std::optional<TModifyBill> bill = ChoosePayModifyBill(env_, context_, modifications_.Engine(), dialogs_, over);
    // No bill chosen, or a bill of zero or a negative amount, returns an empty run without opening
    // the screen.
    if (!bill || bill->amount <= Currency()) return {};

    // Card and cash-receipt approvals made on the screen carry this bill's key.
    TTerminalCardApprovals approvals = approvals_.BillApprovals(ModifyBillKey(*bill));
    TServerGuestLists rows(data_);
    TProgramRemarks remarks(env_, dialogs_);
    TGuestListScreens lists(env_, context_, store_, dialogs_, rows, remarks, over);
    TPayScreenLaunchers launchers(env_, dialogs_, lists, over);
    TPayModifyDeps deps{env_, context_, store_, dialogs_, lookups_, modifications_.Engine(), approvals, launchers, over};
    TPayModifyRun run = RunPayModifyScreen(deps, *bill);

    switch (run.result.outcome) {
    case TModifyOutcome::Modified: {
        std::string error;
        // A failed commit is only logged; the modification stands.
        if (!approvals_.Journal().CommitLines(run.lines, &error)) WriteLogFile(context_, kLogApprovalJournal, error);
        break;
    }
    // An unknown outcome leaves the approvals in the journal untouched.
    case TModifyOutcome::Unknown: break;
    case TModifyOutcome::Refused:
    // Refused and not-stored outcomes both settle the journal's leftover approvals at once.
    case TModifyOutcome::NotStored: SettleLeftovers(context_, dialogs_, approvals_, data_, queues_, modifications_); break;
    }
    return run;
}

}  // namespace pos
