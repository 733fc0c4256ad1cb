#include "sales/commands/BillCancelCommand.h"

#include "core/DialogService.h"
#include "login/LoginModel.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/TableKitchen.h"
#include "sales/recording/Settlement.h"
#include "sales/tables/TableBills.h"
#include "store/MasterStore.h"

namespace pos {

bool KeepsCancelledBills(const TMasterStore& aStore)
{
    return !aStore.glUpjangData.empty() && aStore.glUpjangData.front().CancelSaveYN;
}

void TBillCancelCommand::Execute(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    if (bill.Lines().GetCount() == 0) {
        bill.ClearBill();
        return;
    }
    const bool table = IsTableOpen(ctx_, store_);
    // A table's order lives on the server: off line it could not be deleted,
    // and the kitchen would hear of a cancellation while the order stays.
    if (table && ctx_.gbOffLine) {
        dialogs_.ErrBox(bill.screen.commands.Caption(TSaleCommand::BillCancel, true) + kMsgOffLineRefused, true);
        return;
    }
    if (!dialogs_.AskBox(kAskCancelBill)) return;
    if (KeepsCancelledBills(store_) && settlement_.SaveCancelData(aView) != TSettlement::TOutcome::Stored) return;
    if (!table) {
        bill.ClearBill();
        bill.NextSkiSchoolPupil();
        return;
    }
    // The order is deleted first: a table that keeps its order (the message
    // says so) keeps its bill on the screen, and the kitchen hears nothing.
    if (!tables_.DeleteTableDataAlone(bill)) return;
    cancelForKitchen(aView);
    bill.ClearBill();
    bill.table = TOpenTable{};
}

// Lines the kitchen never heard of go; the others drop to nothing, which the
// kitchen slip tells as cancelled.
void TBillCancelCommand::cancelForKitchen(TSaleView& aView)
{
    TSaleLines& lines = aView.Bill().Lines();
    for (int row = lines.GetCount() - 1; row >= 0; --row) {
        if (lines.Line(row).OldSaleCount == 0) {
            lines.DeleteDataList(row);
        } else {
            lines.Line(row).SaleCount = Currency();
            lines.Line(row).SaleAmt = Currency();
        }
    }
    kitchen_.PrintKitchenBill(aView.Bill());
}

}  // namespace pos
