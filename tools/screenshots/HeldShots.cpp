// The held-bill screen "대기": three held bills, and the same screen in
// delete mode.

#include "Shots.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "sales/held/HeldBills.h"
#include "sales/held/WaitList.h"
#include "sales/ui/TfrmWait.h"
#include "store/MasterStore.h"

#include <QTemporaryDir>

namespace {

// Builds one held bill with a single line whose menu name repeats the List text. The amount goes
// through pos::Currency, so -12000 makes the returned mug bill negative.
pos::THeldBill held(const char* aTime, std::int64_t aAmt, const char* aList, const char* aFooter)
{
    pos::THeldBill bill;
    bill.Time = aTime;
    bill.Amt = pos::Currency(aAmt);
    bill.List = aList;
    bill.Footer = aFooter;
    bill.Lines.emplace_back().MenuName = aList;
    return bill;
}

const shots::TShotRegistrar kHeld("held", [](const QDir& dir) {
    // THeldBills is given a path inside this temporary directory. Whatever it writes goes away
    // when folder is destroyed at the end of the lambda.
    QTemporaryDir folder;
    pos::TTerminalContext context;
    context.gsMasterUpjangCode = context.gsUpjangCode = "5001";
    context.gsMasterUpjangName = context.gsUpjangName = "리조트 기념품점";
    context.gsMasterPosNo = context.gsPosNo = "02";
    context.gsCashierName = "김하늘";
    context.gsSaleDate = context.gsToday = "20261209";
    pos::ScriptedDialogService dialogs;
    pos::TNoMasterServer noServer;
    pos::TMasterStore store(context, dialogs, noServer);
    pos::THeldBills bills(store, dialogs, std::filesystem::path(folder.path().toStdString()) / pos::kHeldBillsFileName);
    bills.Add(held("오전 10:42", 36000, "곰인형 외 2건", ""));
    bills.Add(held("오전 11:05", 128500, "스키 장갑(성인용 방수) 외 4건", "락카 : 1208"));
    bills.Add(held("오후 01:15", -12000, "머그컵", "반품"));
    pos::TScreenEnv env;
    env.context = &context;
    bool ok = true;
    {
        // Each picture gets its own model and screen over the same three bills.
        pos::TWaitListModel model(bills, dialogs);
        pos::TfrmWait screen(env, model);
        ok &= shots::Save(screen, dir, "held-bills");
    }
    {
        pos::TWaitListModel model(bills, dialogs);
        pos::TfrmWait screen(env, model);
        // Switches the second screen into delete mode before it is saved.
        screen.btnWaitDeleteClick();
        ok &= shots::Save(screen, dir, "held-bills-delete");
    }
    // True only if both saves succeeded. The &= lets the second picture still be taken after the
    // first fails.
    return ok;
});

}  // namespace
