#pragma once
// The interim order bill of an open table ("주문 내역") and its kitchen slip,
// composed when the table bill is put away or the terminal shuts down, and
// the kitchen slip alone when the bill is cancelled. Pure: the plan is carried
// out by the caller (RunPrintPlan) and nothing here touches a printer.
//
// The kitchen hears of every change once. What it has been told is the
// table's kitchen state: per line the quantity already sent (OldSaleCount),
// the lines deleted since (llDeleteList) and the discounts as the last order
// bill showed them. A plan that hands changes over comes with the state after
// it, which the caller keeps with the table bill (TakeSentState), so the next
// put-away sends only what changed since, never the same item again.

#include "sales/SaleList.h"
#include "sales/receipt/PrintPlan.h"
#include "sales/receipt/ReceiptRoute.h"
#include "sales/receipt/TaxBlock.h"
#include "store/MasterRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;

// The open table as the sale screen holds it.
struct TTableBill {
    std::vector<TSaleList> lines;       // in bill order; OldSaleCount: already sent
    std::vector<TSaleList> deleteList;  // llDeleteList: lines removed since they were sent
    std::vector<TDCMemberData> dcMemberLoaded, dcMember;  // llDCMemberData, glDCMemberData
    std::vector<TDCMenuData> dcMenuLoaded, dcMenu;        // llDCMenuData, glDCMenuData
    bool noSvc = false;  // the hotel restaurants' "No SVC" and "No VAT"
    bool noVat = false;
};

// A plan and the table's kitchen state once it is printed.
struct TOrderBillPrint {
    TPrintPlan plan;              // the order bill's jobs, then the kitchen slip's
    std::size_t kitchenFrom = 0;  // the kitchen slip's first job (plan.size(): no slip)
    // False: the plan is empty and the state stays as it was.
    bool handedOver = false;
    std::vector<std::int64_t> sentCounts;  // each line's OldSaleCount once all of it is told
    bool orderBill = false;                // the plan holds the order bill, which shows the discounts
};

// Which parts of a handed-over plan printed. The kitchen slip tells the
// kitchen lines; the order bill the other lines and the discounts.
struct TToldParts {
    bool orderBill = true;
    bool kitchenSlip = true;
};

// Who made the changes a print tells. The terminal's own prints mark an
// added line " 추가"; the prints of a waiter's hand-held order mark it
// " 주문", and its order bill lists what the order changed (every line, not
// only the kitchen's) above the table's lines.
enum class TOrderSource { Terminal, Handheld };

// The order bill on printer 1 (a receipt printer, or list tickets on a
// page-mode ticket printer) and, when a kitchen line was added, reduced or
// deleted, the kitchen slip. aTime: "hhnnss" as the clock gives it.
TOrderBillPrint PrintOrderBill(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                               const std::string& aTime, TOrderSource aSource = TOrderSource::Terminal);

// The kitchen slip alone: the kitchen lines added, reduced and deleted since
// the kitchen was last told, then "최종내역", the table's whole kitchen list.
// On the network kitchen printer (printer 2), else on printer 1. An empty
// plan when no kitchen line changed.
TOrderBillPrint PrintKitchenBill(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                                 const std::string& aTime, TOrderSource aSource = TOrderSource::Terminal);

// Keeps what a handed-over plan told in the table bill: the told lines'
// OldSaleCount, the deleted lines still to tell and, after an order bill, the
// discounts as shown. A part that did not print tells nothing: its lines
// stay unsent for the next print.
void TakeSentState(TTableBill& aBill, const TOrderBillPrint& aPrint, TToldParts aTold = {});

// The rows a table's bill is kept with on the server, in order: its lines,
// then the deleted lines whose cancellation the kitchen has still to hear of
// (count 0, the count the kitchen was told of kept). Row k is number k + 1.
std::vector<TSaleList> StoredTableRows(const std::vector<TSaleList>& aLines, const std::vector<TSaleList>& aDeleteList);

// A stored row's new count told to the kitchen.
struct TSentRow {
    int lineNo = 0;  // the row's number in StoredTableRows
    std::string menuCode;
    std::int64_t sent = 0;

    bool operator==(const TSentRow&) const = default;
};

// The stored rows of aBill (as StoredTableRows numbers them) whose count told
// changes when the parts aTold of aPrint printed.
std::vector<TSentRow> ToldRows(const TTableBill& aBill, const TOrderBillPrint& aPrint, TToldParts aTold);

// The order bill's figures: the tax-free, taxable and service subtotals of
// its lines split into net, service charge and VAT. The split is made line
// by line and summed, so the total is what the lines will be charged (a split
// of the subtotals rounds differently).
TReceiptTaxes OrderBillTaxes(const TTerminalContext& aContext, const std::vector<TSaleList>& aLines, bool aNoSvc,
                             bool aNoVat);

}  // namespace pos
