#include "sales/receipt/OrderBill.h"

#include "core/DateHelpers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "sales/receipt/BillHeader.h"
#include "sales/receipt/ReceiptFormat.h"

#include <algorithm>

namespace pos {
namespace {

using enum TPrinterType;

constexpr std::string_view kOrderTitle = "주문 내역";
constexpr std::string_view kKitchenTitle = "주방 주문 내역";
constexpr std::string_view kFinalList = "최종내역";
constexpr std::string_view kNothingOrdered = " 주문 내역 없음";
constexpr std::string_view kCancelMark = "*취소";
constexpr std::string_view kAddMark = " 추가";  // under "주문", as "*취소" is
constexpr std::string_view kHandheldOrderMark = " 주문";  // what a waiter's hand-held order added
constexpr std::string_view kOrderColumns = " 상 품 명         수량      단가      금액";
constexpr std::string_view kChangeColumns = " 주문   상 품 명            수량      금액";
constexpr std::string_view kFinalColumns = " 상 품 명                   수량      금액";

// What a line changed since the kitchen was last told: above 0 added, below
// 0 cancelled.
Currency changeOf(const TSaleList& aLine) { return aLine.SaleCount - Currency(aLine.OldSaleCount); }

bool anyLine(const std::vector<TSaleList>& aLines, bool (*aTest)(const TSaleList&))
{
    return std::any_of(aLines.begin(), aLines.end(), aTest);
}

bool addedKitchen(const TSaleList& l) { return l.KitchenPrtYN && changeOf(l) > Currency(0); }
bool reducedKitchen(const TSaleList& l) { return l.KitchenPrtYN && changeOf(l) < Currency(0); }
bool addedAny(const TSaleList& l) { return changeOf(l) > Currency(0); }
bool reducedAny(const TSaleList& l) { return changeOf(l) < Currency(0); }
bool deletedAfterSent(const TSaleList& l) { return l.KitchenPrtYN && l.OldSaleCount > 0; }

bool kitchenChanged(const TTableBill& aBill)
{
    return anyLine(aBill.lines, addedKitchen) || anyLine(aBill.lines, reducedKitchen) ||
           anyLine(aBill.deleteList, deletedAfterSent);
}

bool discountsChanged(const TTableBill& aBill)
{
    return aBill.dcMember != aBill.dcMemberLoaded || aBill.dcMenu != aBill.dcMenuLoaded;
}

// The table number ends the header in double width; a padded number would
// push the line past the paper, so it stands as it is.
std::string tableHeader(const TTerminalContext& aContext, const std::string& aTime, int aTimeWidth,
                        int aCashierWidth, bool aEnlargedTable)
{
    const std::string table = std::to_string(aContext.giTableNo);
    return LeftIn(DateToString(aContext.gsSaleDate, '-', true), 11) + LeftIn(ClockTime(aTime), aTimeWidth) +
           "담당:" + LeftIn(Cut(aContext.gsCashierName, 6), aCashierWidth) + RightIn("Table", 4) + ":" +
           (aEnlargedTable ? "{X}" + table + "{S}" : table);
}

std::string outletTitle(const TTerminalContext& aContext)
{
    return "{X}" + StringCenterAlign("(" + aContext.gsMasterUpjangName + ")", kReceiptWidth, true) + "{S}";
}

// "%-6s%-19s%5d건%10s": a change on the kitchen slip.
std::string changeLine(std::string_view aMark, std::string_view aName, Currency aCount, std::string_view aAmount)
{
    return ColumnsLine(LeftIn(aMark, 6) + Cut(aName, 19), 25,
                       {{std::to_string(aCount.truncWon()) + "건", 7}, {std::string(aAmount), 10}});
}

// " %-24s%5d건%10s": a line of the kitchen's whole list.
std::string finalLine(std::string_view aName, Currency aCount, Currency aAmount)
{
    return ColumnsLine(" " + Cut(aName, 24), 25, {{std::to_string(aCount.truncWon()) + "건", 7}, {Amount(aAmount), 10}});
}

// Who made the changes a print tells, and so what its "주문" column says of
// an added line: the cashier at the terminal added it, a waiter ordered it
// on a hand-held terminal.
std::string_view addMark(TOrderSource aSource)
{
    return aSource == TOrderSource::Handheld ? kHandheldOrderMark : kAddMark;
}

// O: what was added, then what was reduced, then what was deleted after it
// had been sent; of the kitchen's lines (a kitchen slip) or of all of them
// (a hand-held order's order bill).
std::vector<std::string> changeLines(const TTableBill& aBill, TOrderSource aSource, bool aKitchenOnly = true)
{
    const auto added = aKitchenOnly ? addedKitchen : addedAny;
    const auto reduced = aKitchenOnly ? reducedKitchen : reducedAny;
    std::vector<std::string> lines{Rule('='), std::string(kChangeColumns), Rule('-')};
    bool anyAdded = false;
    for (const TSaleList& line : aBill.lines) {
        if (!added(line)) continue;
        const Currency d = changeOf(line);
        lines.push_back(changeLine(addMark(aSource), line.MenuName, d, Amount(line.SaleUnitAmt * d)));
        anyAdded = true;
    }
    if (anyAdded && anyLine(aBill.lines, reduced)) lines.emplace_back();
    for (const TSaleList& line : aBill.lines) {
        if (!reduced(line)) continue;
        const Currency d = changeOf(line);
        lines.push_back(changeLine(kCancelMark, line.MenuName, d, Amount(line.SaleUnitAmt * d)));
    }
    for (const TSaleList& line : aBill.deleteList)
        if (deletedAfterSent(line))
            lines.push_back(changeLine(kCancelMark, line.MenuName, -Currency(line.OldSaleCount), "0"));
    lines.push_back(Rule('='));
    lines.emplace_back();
    return lines;
}

// Fl: every kitchen line the table has now.
std::vector<std::string> finalLines(const TTableBill& aBill)
{
    std::vector<std::string> lines{Rule('='), std::string(kFinalColumns), Rule('-')};
    bool listed = false;
    for (const TSaleList& line : aBill.lines) {
        if (!line.KitchenPrtYN || line.SaleCount == Currency(0)) continue;
        lines.push_back(finalLine(line.MenuName, line.SaleCount, line.SaleAmt));
        listed = true;
    }
    if (!listed) lines.emplace_back(kNothingOrdered);
    lines.push_back(Rule('='));
    return lines;
}

TPrintPlan kitchenPlan(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                       const std::string& aTime, TOrderSource aSource)
{
    if (!kitchenChanged(aBill)) return {};
    const bool network = aPrinters.Is2(ptSRP350);
    const std::string header = network ? tableHeader(aContext, aTime, 6, 7, true) : tableHeader(aContext, aTime, 7, 10, false);
    const std::vector<std::string> changes = changeLines(aBill, aSource);
    const std::vector<std::string> final = finalLines(aBill);
    std::string finalText = JoinLines(final);
    finalText.pop_back();  // the list ends with its rule, the printer adds the line end
    const std::string text = outletTitle(aContext) + kLineEnd + kLineEnd + header + kLineEnd + JoinLines(changes) +
                             "{X}" + std::string(kFinalList) + "{S}" + kLineEnd + finalText;
    if (network) return {ReportJob(2, text)};
    // The network printer puts the title on top itself; a receipt printer
    // gets it with the text, so the kitchen reads what the slip is first.
    if (aPrinters.Is1(ptTSP600))
        return {ReportJob(1, "{Z}" + StringCenterAlign(kKitchenTitle, kReceiptWidth, true) + "{S}" + kLineEnd + text)};
    if (aPrinters.Is1(ptTSP800)) {
        std::vector<std::string> lines{StringCenterAlign(kKitchenTitle, kReceiptWidth, false)};
        lines.insert(lines.end(), changes.begin(), changes.end());
        lines.push_back("[" + std::string(kFinalList) + "]");
        lines.insert(lines.end(), final.begin(), final.end());
        return {ListTicketJob(header, std::move(lines)), StepJob(TPrintStep::PrintTickets)};
    }
    return {};
}

// The unit an order bill line shows: a line priced by amount (a negative
// rate marks it) shows its amount per unit, any other its entered price.
Currency orderUnit(const TSaleList& aLine)
{
    return aLine.DCRate < 0 ? aLine.SaleAmt / aLine.SaleCount : aLine.SaleUnitAmt;
}

// L: every line with a count, then the rule. A hand-held order's order bill
// tells first what the order changed, the drinks included.
std::vector<std::string> orderLines(const TTableBill& aBill, TOrderSource aSource)
{
    std::vector<std::string> lines;
    if (aSource == TOrderSource::Handheld) lines = changeLines(aBill, aSource, false);
    lines.insert(lines.end(), {Rule('='), std::string(kOrderColumns), Rule('-')});
    bool listed = false;
    for (const TSaleList& line : aBill.lines) {
        if (line.SaleCount == Currency(0)) continue;
        for (std::string& item : ItemLines("", (line.CaddyYN ? "(C)" : "") + line.MenuName, line.SaleCount,
                                           orderUnit(line)))
            lines.push_back(std::move(item));
        listed = true;
    }
    if (!listed) lines.emplace_back(kNothingOrdered);
    lines.push_back(Rule('-'));
    return lines;
}

Currency discountOf(const std::vector<TSaleList>& aLines)
{
    Currency sum;
    for (const TSaleList& line : aLines)
        if (line.SaleCount != Currency(0)) sum += line.DCAmt;
    return sum;
}

TPrintPlan orderPlan(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                     const std::string& aTime, TOrderSource aSource)
{
    const std::string header = tableHeader(aContext, aTime, 6, 7, true);
    const std::vector<std::string> lines = orderLines(aBill, aSource);
    const TReceiptTaxes taxes = OrderBillTaxes(aContext, aBill.lines, aBill.noSvc, aBill.noVat);
    if (aPrinters.Is1(ptTSP600)) {
        const std::string text = "{Z}" + StringCenterAlign(kOrderTitle, kReceiptWidth, true) + "{S}" + kLineEnd +
                                 outletTitle(aContext) + kLineEnd + kLineEnd + header + kLineEnd + JoinLines(lines) +
                                 EnlargedTotalLine(label::kTotal, taxes.Total()) + kLineEnd + Rule('=');
        return {ReceiptJob(1, text)};
    }
    if (aPrinters.Is1(ptTSP800)) {
        std::vector<std::string> ticket = lines;
        const TTaxBlockStyle style{aContext.gbVessa, aBill.noSvc, aBill.noVat};
        for (std::string& line : TaxBlockLines(taxes, style, discountOf(aBill.lines), aContext.giSign))
            ticket.push_back(std::move(line));
        ticket.push_back(Rule('-'));
        ticket.push_back(TicketTotalLine(label::kTotal, taxes.Total()));
        ticket.push_back(Rule('='));
        return {ListTicketJob(header, std::move(ticket)), StepJob(TPrintStep::PrintTickets)};
    }
    return {};
}

std::vector<std::int64_t> countsNow(const TTableBill& aBill, bool aKitchenOnly)
{
    std::vector<std::int64_t> counts;
    for (const TSaleList& line : aBill.lines)
        counts.push_back(!aKitchenOnly || line.KitchenPrtYN ? line.SaleCount.truncWon() : line.OldSaleCount);
    return counts;
}

TOrderBillPrint unchanged(const TTableBill& aBill)
{
    TOrderBillPrint print;
    for (const TSaleList& line : aBill.lines) print.sentCounts.push_back(line.OldSaleCount);
    return print;
}

// Whether a line (or a deleted line) of the bill is told when the parts
// aTold of aPrint printed.
bool toldBy(const TSaleList& aLine, const TOrderBillPrint& aPrint, TToldParts aTold)
{
    if (!aPrint.handedOver) return false;
    return aLine.KitchenPrtYN ? aTold.kitchenSlip : aPrint.orderBill && aTold.orderBill;
}

// R(x) of the hotel restaurants: a tenth, to the won.
Currency tenth(Currency aAmount) { return RoundNumber(aAmount / Currency(10), 1); }

}  // namespace

TReceiptTaxes OrderBillTaxes(const TTerminalContext& aContext, const std::vector<TSaleList>& aLines, bool aNoSvc,
                             bool aNoVat)
{
    TReceiptTaxes taxes;
    for (const TSaleList& line : aLines) {
        if (line.SaleCount == Currency(0)) continue;
        const Currency amount = line.SaleAmt;
        if (line.TaxCalcuCode == aContext.gsTaxGubunDutyfree) {
            taxes.taxFree += amount;
            continue;
        }
        const bool serviceLine = line.TaxCalcuCode == aContext.gsTaxGubunDutyTip;
        if (!aContext.gbVessa) {
            // Prices hold their VAT; a service-charge line is service charge
            // as it stands.
            if (serviceLine) {
                taxes.service += amount;
            } else {
                const Currency vat = amount - RoundNumber(amount / (Currency(11) / Currency(10)), 1);
                taxes.net += amount - vat;
                taxes.vat += vat;
            }
            continue;
        }
        // The hotel restaurants price net: the service charge is a tenth of a
        // service-charge line, VAT a tenth of what is charged before it.
        taxes.net += amount;
        const Currency service = serviceLine && !aNoSvc ? tenth(amount) : Currency(0);
        taxes.service += service;
        if (!aNoVat) taxes.vat += tenth(amount + service);
    }
    return taxes;
}

TOrderBillPrint PrintOrderBill(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                               const std::string& aTime, TOrderSource aSource)
{
    if (aBill.lines.empty() && aBill.deleteList.empty()) return unchanged(aBill);
    const bool added = discountsChanged(aBill) || std::any_of(aBill.lines.begin(), aBill.lines.end(), [](const auto& l) {
                           return changeOf(l) > Currency(0);
                       });
    const bool reduced = !aBill.deleteList.empty() || std::any_of(aBill.lines.begin(), aBill.lines.end(), [](const auto& l) {
                             return changeOf(l) < Currency(0);
                         });
    if (!added && !reduced) return unchanged(aBill);

    // A table outlet prints its order bills on a receipt or page printer at
    // printer 1; without one it prints neither them nor the kitchen slips.
    if (!aPrinters.Is1(ptTSP600) && !aPrinters.Is1(ptTSP800)) return unchanged(aBill);
    TOrderBillPrint print;
    print.plan = orderPlan(aContext, aPrinters, aBill, aTime, aSource);
    if (print.plan.empty()) return unchanged(aBill);
    print.kitchenFrom = print.plan.size();
    for (TPrintJob& job : kitchenPlan(aContext, aPrinters, aBill, aTime, aSource)) print.plan.push_back(std::move(job));
    print.handedOver = true;
    print.sentCounts = countsNow(aBill, false);
    print.orderBill = true;
    return print;
}

TOrderBillPrint PrintKitchenBill(const TTerminalContext& aContext, TPrinters aPrinters, const TTableBill& aBill,
                                 const std::string& aTime, TOrderSource aSource)
{
    TOrderBillPrint print = unchanged(aBill);
    print.plan = kitchenPlan(aContext, aPrinters, aBill, aTime, aSource);
    if (print.plan.empty()) return print;
    print.handedOver = true;
    print.sentCounts = countsNow(aBill, true);
    return print;
}

void TakeSentState(TTableBill& aBill, const TOrderBillPrint& aPrint, TToldParts aTold)
{
    if (!aPrint.handedOver) return;
    for (std::size_t i = 0; i < aBill.lines.size() && i < aPrint.sentCounts.size(); ++i)
        if (toldBy(aBill.lines[i], aPrint, aTold)) aBill.lines[i].OldSaleCount = aPrint.sentCounts[i];
    std::erase_if(aBill.deleteList, [&](const TSaleList& l) { return toldBy(l, aPrint, aTold); });
    if (aPrint.orderBill && aTold.orderBill) {
        aBill.dcMemberLoaded = aBill.dcMember;
        aBill.dcMenuLoaded = aBill.dcMenu;
    }
}

std::vector<TSaleList> StoredTableRows(const std::vector<TSaleList>& aLines, const std::vector<TSaleList>& aDeleteList)
{
    std::vector<TSaleList> rows = aLines;
    for (const TSaleList& line : aDeleteList) {
        if (!deletedAfterSent(line)) continue;
        TSaleList row = line;
        row.SaleCount = Currency();
        row.SaleAmt = Currency();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TSentRow> ToldRows(const TTableBill& aBill, const TOrderBillPrint& aPrint, TToldParts aTold)
{
    std::vector<TSentRow> rows;
    const std::vector<TSaleList> stored = StoredTableRows(aBill.lines, aBill.deleteList);
    for (std::size_t k = 0; k < stored.size(); ++k) {
        const TSaleList& row = stored[k];
        if (!toldBy(row, aPrint, aTold)) continue;
        // A line takes the count the print told; a deleted line's
        // cancellation is told, so nothing of it is left to tell.
        const std::int64_t sent = k < aBill.lines.size() && k < aPrint.sentCounts.size() ? aPrint.sentCounts[k] : 0;
        if (sent != row.OldSaleCount) rows.push_back({static_cast<int>(k + 1), row.MenuCode, sent});
    }
    return rows;
}

}  // namespace pos
