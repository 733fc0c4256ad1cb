// The sale screen's small dialogs: the guest count "객수" and the pre-sale
// date screen "예약판매 날짜" with a range of two days chosen.

#include "Shots.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "sales/ui/TfrmGuestCount.h"
#include "sales/ui/TfrmPreSale.h"

namespace {

const shots::TShotRegistrar kCounter("counter", [](const QDir& dir) {
    pos::TTerminalContext context;
    context.gsMasterUpjangCode = context.gsUpjangCode = "3101";
    context.gsMasterUpjangName = context.gsUpjangName = "한식당 솔바람";
    context.gsMasterPosNo = context.gsPosNo = "91";
    context.gsCashierName = "김하늘";
    context.gsSaleDate = context.gsToday = "20261209";
    pos::ScriptedDialogService dialogs;
    pos::TScreenEnv env;
    env.context = &context;
    bool ok = true;
    {
        pos::TfrmGuestCount screen(env, dialogs, {4, 2}, true, 0);
        ok &= shots::Save(screen, dir, "guest-count");
    }
    {
        pos::TfrmPreSale screen(env, dialogs, context.gsToday);
        screen.PressDate(2);
        ok &= shots::Save(screen, dir, "pre-sale-dates");
    }
    return ok;
});

}  // namespace
