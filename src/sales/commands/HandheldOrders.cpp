#include "sales/commands/HandheldOrders.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sales/receipt/OrderBill.h"

namespace pos {

namespace {
const char* const kMsgHandheldNotPrinted =
    "핸디 주문을 주방에 인쇄하지 못했습니다.\r프린터를 확인하십시오. 다음 조회 때 다시 인쇄합니다.";
}

bool THandheldPollClock::Tick(bool aBlocked)
{
    if (liPDAInterval < 0) return false;
    if (liPDAInterval < 10) {
        ++liPDAInterval;
        return false;
    }
    return !aBlocked;  // due: waits at 10 for a free tick
}

// What a table's print told, to be marked on the server.
struct THandheldOrders::TMark {
    int tableNo = 0;
    std::int64_t lastOrder = 0;
    bool close = false;
    std::vector<TSentRow> told;  // numbered by the table's stored line numbers
};

namespace {

std::string text(std::int64_t aValue) { return std::to_string(aValue); }

// The poll's prints say nothing themselves: the cashier hears once of a
// kitchen slip that did not print, from the poll, and pending tickets wait
// for the next ticket run rather than asking every eleven seconds.
class TSilentDialogs final : public DialogService {
public:
    void MsgBox(const std::string&, int) override {}
    void ErrBox(const std::string&, bool, int) override {}
    bool AskBox(const std::string&) override { return false; }
};

bool allPrinted(const TPlanPrinted& aPrinted, std::size_t aFrom, std::size_t aTo)
{
    for (std::size_t i = aFrom; i < aTo && i < aPrinted.size(); ++i)
        if (!aPrinted[i]) return false;
    return true;
}

// The table's lines as the order bill and the kitchen slip compose them, in
// the table's order: each line's change is its count now less what the
// kitchen has heard of, a line taken down to nothing included (its
// cancellation printed with its amount, as any other). aStoredNo receives
// each row's stored line number in the same order.
TTableBill tableBillOf(const THandheldTable& aTable, std::vector<int>& aStoredNo)
{
    TTableBill bill;
    for (const THandheldLine& read : aTable.lines) {
        TSaleList l;
        l.MenuCode = read.menuCode;
        l.MenuName = read.name;
        l.SaleCount = Currency(read.count);
        l.OldSaleCount = read.printed;
        l.SaleUnitAmt = read.unitAmt;
        l.SaleAmt = read.unitAmt * Currency(read.count);
        l.KitchenPrtYN = read.kitchen;
        l.TaxCalcuCode = read.taxCalcuCode;
        bill.lines.push_back(std::move(l));
        aStoredNo.push_back(read.lineNo);
    }
    return bill;
}

}  // namespace

THandheldOrders::THandheldOrders(TTerminalContext& aContext, TfrmData& aData, TPrintDevices& aDevices,
                                 TTicketJobList& aTickets, DialogService& aDialogs,
                                 std::function<std::string()> aClock)
    : ctx_(aContext), data_(aData), devices_(aDevices), tickets_(aTickets), dialogs_(aDialogs),
      clock_(std::move(aClock)), silentDialogs_(std::make_unique<TSilentDialogs>())
{
}

THandheldOrders::~THandheldOrders() = default;

// A bill being settled owns the one transaction: a mark committed inside it
// would go back with it, and a poll would cut into it.
bool THandheldOrders::free() const { return !data_.InTransaction(); }

void THandheldOrders::Tick(bool aBlocked)
{
    const bool blocked = aBlocked || !free();
    if (!blocked) flushMarks();
    // Marks not yet on the server would print their orders again.
    if (clock.Tick(blocked || !pending_.empty())) PDAReadOrderData();
}

bool THandheldOrders::PDAReadOrderData()
{
    clock.Started();
    std::vector<THandheldTable> tables;
    int mode = 0;
    if (!data_.ConnectDB(false, false) || !readTables(tables, mode)) {
        clock.Finished();
        return false;
    }
    const bool orderBill = mode == ctx_.giPDAOrderBillPrint;
    for (const THandheldTable& table : tables) printTable(table, orderBill);
    flushMarks();
    if (outstanding_ == 0) clock.Finished();
    return true;
}

// The claimed tables and their lines, read outside any transaction: the
// claim commits by itself, so another terminal skips these tables.
bool THandheldOrders::readTables(std::vector<THandheldTable>& aTables, int& aMode)
{
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IAI010-PDAReadOrderData-1");
    query.SetParam(0, ctx_.gsSaleDate);
    query.SetParam(1, ctx_.gsMasterUpjangCode);
    query.SetParam(2, ctx_.gsMasterPosNo);
    if (!query.Open()) {
        work.Fail(query.Error());
        return false;
    }
    for (query.First(); !query.Eof(); query.Next()) {
        if (aTables.empty()) aMode = static_cast<int>(query.AsInteger(2));
        aTables.push_back({static_cast<int>(query.AsInteger(0)), query.AsInteger(1) == 0, query.AsInteger(3), {}});
    }
    for (THandheldTable& table : aTables) {
        if (readLines(query, table)) continue;
        work.Fail(query.Error());
        return false;
    }
    return true;
}

bool THandheldOrders::readLines(TDbQuery& aQuery, THandheldTable& aTable)
{
    aQuery.SetSQL("IAI010-PDAReadOrderData-2");
    aQuery.SetParam(0, ctx_.gsSaleDate);
    aQuery.SetParam(1, ctx_.gsMasterUpjangCode);
    aQuery.SetParam(2, text(aTable.tableNo));
    if (!aQuery.Open()) return false;
    for (aQuery.First(); !aQuery.Eof(); aQuery.Next())
        aTable.lines.push_back({aQuery.AsString(0), aQuery.AsInteger(1), aQuery.AsInteger(2), aQuery.AsCurrency(3),
                                aQuery.AsString(5) == "Y", static_cast<int>(aQuery.AsInteger(6)), aQuery.AsString(7),
                                aQuery.AsString(8)});
    return true;
}

void THandheldOrders::printTable(const THandheldTable& aTable, bool aOrderBill)
{
    std::vector<int> storedNo;
    TTableBill bill = tableBillOf(aTable, storedNo);
    TTerminalContext table = ctx_;
    table.giTableNo = aTable.tableNo;
    const std::string time = clock_();
    TOrderBillPrint print;
    if (aOrderBill) print = PrintOrderBill(table, devices_.Printers(), bill, time, TOrderSource::Handheld);
    if (!print.handedOver) print = PrintKitchenBill(table, devices_.Printers(), bill, time, TOrderSource::Handheld);
    TMark mark{aTable.tableNo, aTable.lastOrder, aTable.close, {}};
    if (!print.handedOver) {
        // Nothing the kitchen has not heard of: the orders are marked all the same.
        pending_.push_back(std::move(mark));
        return;
    }
    ++outstanding_;
    const TPrintPlan plan = print.plan;
    auto answered = [this, alive = std::weak_ptr<const bool>(alive_), bill = std::move(bill),
                     print = std::move(print), storedNo = std::move(storedNo),
                     mark = std::move(mark)](const TPlanPrinted& aPrinted) mutable {
        if (!alive.lock()) return;
        const TToldParts told{allPrinted(aPrinted, 0, print.kitchenFrom),
                              allPrinted(aPrinted, print.kitchenFrom, print.plan.size())};
        for (TSentRow row : ToldRows(bill, print, told)) {
            row.lineNo = storedNo.at(static_cast<std::size_t>(row.lineNo - 1));
            mark.told.push_back(std::move(row));
        }
        printed(std::move(mark), told.kitchenSlip);
    };
    RunPrintPlan(plan, ctx_, devices_, tickets_, *silentDialogs_, TPlanKind::Report, std::move(answered));
}

void THandheldOrders::printed(TMark aMark, bool aKitchenPrinted)
{
    --outstanding_;
    if (aKitchenPrinted) {
        told_ = false;
        ctx_.gbPDAOrderPrinted = true;
        pending_.push_back(std::move(aMark));
    } else {
        // Nothing marked, the claim let go: while it stands no terminal
        // takes the table, and the orders wait for the next poll or for the
        // terminal that takes the table and tells the kitchen itself.
        pending_.push_back(TMark{aMark.tableNo, 0, false, {}});
        if (!told_) {
            told_ = true;
            dialogs_.ErrBox(kMsgHandheldNotPrinted, true);
        }
    }
    if (free()) flushMarks();
    if (outstanding_ == 0) clock.Finished();
}

void THandheldOrders::flushMarks()
{
    while (!pending_.empty() && free()) {
        if (!mark(pending_.front())) return;  // kept for the next tick
        pending_.erase(pending_.begin());
    }
}

// In one transaction: the counts the print told, the table's bill deleted
// when the waiter closed it and no terminal holds it, the orders read
// marked printed and the claim let go.
bool THandheldOrders::mark(const TMark& aMark)
{
    if (!data_.ConnectDB(false, false)) return false;
    const std::vector<std::string> table{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aMark.tableNo)};
    TDbWork work(data_);
    TDbQuery query(data_);
    const auto run = [&](const char* aKey, std::vector<std::string> aFurther, bool aRows) {
        query.SetSQL(aKey);
        std::vector<std::string> params = table;
        params.insert(params.end(), aFurther.begin(), aFurther.end());
        for (std::size_t i = 0; i < params.size(); ++i) query.SetParam(static_cast<int>(i), params[i]);
        return aRows ? query.Open() : query.ExecSQL();
    };
    bool ok = work.Active();
    for (const TSentRow& row : aMark.told) {
        if (!ok) break;
        ok = run("IAI010-SaveSentCount", {text(row.lineNo), row.menuCode, text(row.sent)}, false);
    }
    if (ok && aMark.close) {
        ok = run("IAI010-PDAReadOrderData-4", {}, true);
        const bool held = ok && !query.Eof() && query.AsString(0) == "Y";
        for (const char* key : {"IDH011-ExecOrderSplit-1", "IDH011-ExecOrderSplit-2", "IDH011-ExecOrderSplit-3",
                                "IDH011-ExecOrderSplit-4"}) {
            if (!ok || held) break;
            ok = run(key, {text(aMark.lastOrder)}, false);
        }
    }
    if (ok) ok = run("IAI010-PDAReadOrderData-3", {text(aMark.lastOrder), ctx_.gsMasterPosNo}, false);
    if (!ok) {
        if (work.Active()) work.Fail(query.Error());
        return false;
    }
    return work.Commit();
}

}  // namespace pos
