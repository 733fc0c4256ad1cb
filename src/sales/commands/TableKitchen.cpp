#include "sales/commands/TableKitchen.h"

#include "sales/SaleBill.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/receipt/OrderBill.h"
#include "sales/tables/TableBills.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {

TTableKitchen::TTableKitchen(const TTerminalContext& aContext, const TMasterStore& aStore, TPrintDevices& aDevices,
                             TTicketJobList& aTickets, DialogService& aDialogs, TTableSentCounts& aSent,
                             std::function<std::string()> aClock)
    : ctx_(aContext), store_(aStore), devices_(aDevices), tickets_(aTickets), dialogs_(aDialogs), sent_(aSent),
      clock_(std::move(aClock))
{
}

namespace {

bool allPrinted(const TPlanPrinted& aPrinted, std::size_t aFrom, std::size_t aTo)
{
    for (std::size_t i = aFrom; i < aTo && i < aPrinted.size(); ++i)
        if (!aPrinted[i]) return false;
    return true;
}

// The order bill is the plan's first part, the kitchen slip the rest.
TToldParts toldParts(const TOrderBillPrint& aPrint, const TPlanPrinted& aPrinted)
{
    return {allPrinted(aPrinted, 0, aPrint.kitchenFrom), allPrinted(aPrinted, aPrint.kitchenFrom, aPrint.plan.size())};
}

// What a print told, kept in the bill it was composed from (aComposed). The
// cashier may have changed the bill while the printers answered: a line
// takes its told count only while it is as it was, and only the deleted
// lines the print knew of (the first of the list) can have been told.
void keepTold(TSaleBill& aBill, const TTableBill& aComposed, const TOrderBillPrint& aPrint, TToldParts aTold)
{
    TTableBill told = aComposed;
    TakeSentState(told, aPrint, aTold);
    TSaleLines& lines = aBill.Lines();
    for (std::size_t i = 0; i < aComposed.lines.size() && static_cast<int>(i) < lines.GetCount(); ++i) {
        TSaleList& line = lines.Line(static_cast<int>(i));
        const TSaleList& was = aComposed.lines[i];
        if (line.MenuCode == was.MenuCode && line.OldSaleCount == was.OldSaleCount)
            line.OldSaleCount = told.lines[i].OldSaleCount;
    }
    std::vector<TSaleList>& deleted = aBill.table.llDeleteList;
    const auto known = static_cast<std::ptrdiff_t>(std::min(aComposed.deleteList.size(), deleted.size()));
    told.deleteList.insert(told.deleteList.end(), deleted.begin() + known, deleted.end());
    deleted = std::move(told.deleteList);
    if (aPrint.orderBill && aTold.orderBill) {
        aBill.table.llDCMemberData = std::move(told.dcMemberLoaded);
        aBill.table.llDCMenuData = std::move(told.dcMenuLoaded);
    }
}

}  // namespace

// The plan is handed to the printers; their answers come later, maybe after
// the table was put away and another loaded. Then what printed is kept with
// the table on the server, and in the bill while this stay at the table
// lasts.
template <class Compose>
void TTableKitchen::print(TSaleBill& aBill, Compose aCompose)
{
    TTableBill table = TableBillOf(aBill, store_);
    TOrderBillPrint printed = aCompose(ctx_, devices_.Printers(), table, clock_());
    if (!printed.handedOver) return;
    if (!aBill.table.stay) aBill.table.stay = std::make_shared<const bool>(true);
    const TPrintPlan plan = printed.plan;
    auto answered = [&sent = sent_, alive = std::weak_ptr<const bool>(alive_), bill = &aBill,
                     stay = std::weak_ptr<const bool>(aBill.table.stay), date = TableDate(ctx_, aBill),
                     tableNo = static_cast<int>(ctx_.giTableNo), table = std::move(table),
                     printed = std::move(printed)](const TPlanPrinted& aPrinted) {
        const TToldParts told = toldParts(printed, aPrinted);
        if (alive.lock()) sent.SaveSentCounts(date, tableNo, ToldRows(table, printed, told));
        if (stay.lock()) keepTold(*bill, table, printed, told);
    };
    RunPrintPlan(plan, ctx_, devices_, tickets_, dialogs_, TPlanKind::Report, std::move(answered));
}

void TTableKitchen::PrintOrderBill(TSaleBill& aBill)
{
    print(aBill, [](const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aTable,
                    const std::string& aTime) { return pos::PrintOrderBill(aContext, aPrinters, aTable, aTime); });
}

void TTableKitchen::PrintKitchenBill(TSaleBill& aBill)
{
    print(aBill, [](const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aTable,
                    const std::string& aTime) { return pos::PrintKitchenBill(aContext, aPrinters, aTable, aTime); });
}

}  // namespace pos
