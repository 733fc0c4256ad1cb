/*
 * Parks the bill on the screen as a held bill and puts a held bill back, and registers a recalled
 * bill's discount lists in the server work area in one batch. SaveWaitData hands the bill to
 * THeldBills and clears its key-in data only after the bill is accepted. LoadWaitData takes the
 * bill out first, then starts any pre-sale, registers the discounts and restores the lines, in
 * that order.
 */
#include "sales/held/WaitBills.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbWork.h"
#include "sales/PreSale.h"
#include "sales/SaleBill.h"
#include "store/MasterFields.h"
#include "store/MasterStore.h"

#include <deque>

namespace pos {

bool TServerDiscountWorkArea::RegisterDiscounts(const std::vector<TDCMemberData>& aMembers,
                                                const std::vector<TDCMenuData>& aMenus)
{
    const TTerminalContext& ctx = data_.Context();
    // Off line or unconnected, nothing is sent and true is returned, so the caller shows no error.
    if (ctx.gbOffLine || !data_.ConnectDB(true, false)) return true;
    // A deque keeps earlier elements in place on push_back, so the parameter pointers stored in
    // batch stay valid; a vector could reallocate them.
    std::deque<std::vector<std::string>> params;
    std::vector<TfrmData::TBatchStatement> batch;
    auto add = [&](const char* aKey, std::vector<std::string> aParams) {
        params.push_back(std::move(aParams));
        batch.push_back({aKey, &params.back(), nullptr});
    };
    const std::vector<std::string> terminal{ctx.gsMasterUpjangCode, ctx.gsMasterPosNo, "", "", ""};
    // The two delete statements come first, so the rows added below replace the terminal's earlier
    // registration.
    add("IBI010-CallDCDeleteProc-1", terminal);
    add("IBI010-CallDCDeleteProc-2", terminal);
    // The rows in item order after the terminal's outlet and POS.
    auto terminalRow = [&](std::vector<std::string> aItems) {
        aItems.insert(aItems.begin(), {ctx.gsMasterUpjangCode, ctx.gsMasterPosNo});
        return aItems;
    };
    // Master members are skipped. Every other member and every menu becomes a row of outlet code,
    // POS number, then the record's own items.
    for (const TDCMemberData& member : aMembers)
        if (!member.MasterMemberYN) add("IAS020-LoadWaitData-1", terminalRow(RecordToServerRow(member)));
    for (const TDCMenuData& menu : aMenus) add("IAS020-LoadWaitData-2", terminalRow(RecordToServerRow(menu)));
    // The result is the inverse of what TDbWork::Batch returns.
    return !TDbWork::Batch(data_, batch);
}

TWaitBills::THold TWaitBills::SaveWaitData(TSaleBill& aBill, const std::string& aTime)
{
    if (aBill.Lines().IsEmpty()) return THold::Empty;
    // When Add refuses, the bill keeps its lines and key-in data.
    if (!held_.Add(HoldBillOf(aBill, ctx_, store_, aTime))) return THold::Refused;
    aBill.glKeyInData.clear();
    return THold::Held;
}

bool TWaitBills::LoadWaitData(TSaleBill& aBill, int aWaitNo)
{
    // Take removes the bill from the held list, so a failed registration below does not put it
    // back.
    std::optional<THeldBill> held = held_.Take(aWaitNo);
    if (!held) return false;
    // The goods are looked up, and the bill numbered, under the date the
    // bill is sold for.
    if (held->PreSale) StartPreSale(ctx_, held->PreSaleDateFrom, held->SaleDate);
    // The work area first: the engine reads the lists the recall restores.
    if (!ctx_.gbSki && !workArea_.RegisterDiscounts(held->Members, held->Menus))
        dialogs_.ErrBox(kMsgDCNotRegisteredAgain, true);
    // RestoreHeldBill returns the lines it could not restore, which the cashier is then told
    // about.
    const std::vector<std::string> dropped = RestoreHeldBill(*held, aBill, ctx_, store_);
    if (!dropped.empty()) dialogs_.MsgBox(DroppedLinesMessage(dropped));
    return true;
}

}  // namespace pos
