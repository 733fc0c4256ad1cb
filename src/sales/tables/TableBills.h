#pragma once
// The bill of a table at a table-service outlet, kept on the server by
// business date, own outlet and table number. Leaving a table stores its
// whole bill, replacing what was stored, in one transaction: a failure takes
// everything back and the table keeps the bill it had, so another terminal
// reading the table sees the old bill or the new one, never a mixture.
// Choosing a table loads its bill; settling or cancelling the bill deletes it.
//
// The table is stored under the business date it was opened on
// (TOpenTable::saleDate), never the calendar date: after midnight the two
// differ, and a bill stored under one and deleted under the other would stay
// open and could be settled again.

#include "sales/receipt/OrderBill.h"

#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class DialogService;
class TfrmData;
class TMasterStore;
class TSaleBill;
class TDbQuery;
struct TSaleList;

inline constexpr const char* kMsgTableNotSaved = "주문 내역을 저장하지 못했습니다.";
inline constexpr const char* kMsgTableNotDeleted = "주문 내역을 삭제하지 못했습니다.";

// A table outlet (IsTableOutlet, sales/receipt/BillHeader.h) with a table open on this terminal.
bool IsTableOpen(const TTerminalContext& aContext, const TMasterStore& aStore);

// A stored line of a table as "IAI010-LoadTableData-2" gives it, with its
// goods' fields; what the kitchen was told of and the line's place are the
// caller's.
TSaleList StoredTableLine(const TDbQuery& aQuery);

// The open table as the order bill and the kitchen slip compose it, from the
// bill and the store's discount lists.
TTableBill TableBillOf(const TSaleBill& aBill, const TMasterStore& aStore);

// The business date the open table is stored under.
std::string TableDate(const TTerminalContext& aContext, const TSaleBill& aBill);

// DeleteTableData: what is stored for the open table deleted inside the
// caller's open transaction (under a savepoint of it). False after its
// message ("주문 내역을 삭제하지 못했습니다."); the caller rolls back.
bool DeleteTableData(const TTerminalContext& aContext, TfrmData& aData, DialogService& aDialogs,
                     const TSaleBill& aBill);

// Where what the kitchen was told of a table is kept: the table's stored
// rows, so a table loaded again still knows what the kitchen has not heard.
class TTableSentCounts {
public:
    virtual ~TTableSentCounts() = default;
    // The counts told of the rows aRows (numbered as StoredTableRows numbers
    // them) of table aTableNo stored under aSaleDate. A failure is logged
    // only: those rows stay unsent and are told again.
    virtual void SaveSentCounts(const std::string& aSaleDate, int aTableNo, const std::vector<TSentRow>& aRows) = 0;
};

class TTableBills final : public TTableSentCounts {
public:
    TTableBills(TTerminalContext& aContext, TMasterStore& aStore, TfrmData& aData, DialogService& aDialogs)
        : ctx_(aContext), store_(aStore), data_(aData), dialogs_(aDialogs)
    {
    }

    // SaveTableData: the bill on the screen stored for giTableNo, committed.
    // True also when there is nothing to store (no lines, none deleted from
    // the loaded bill, and no bill stored for the table). False, after its message, when the server could
    // not be reached or a statement failed; the bill stays as it is.
    bool SaveTableData(TSaleBill& aBill);

    // LoadTableData: the bill stored for giTableNo into the cleared bill,
    // with the table's kitchen state as stored (each line's count the
    // kitchen has heard of, the deleted lines it has still to hear of) and
    // its discounts registered for this terminal. A failure is logged only:
    // what was read so far stays.
    void LoadTableData(TSaleBill& aBill);

    // DeleteTableData in a transaction of its own (the bill-cancel command).
    // False after its message also when the server cannot be reached.
    bool DeleteTableDataAlone(const TSaleBill& aBill);

    void SaveSentCounts(const std::string& aSaleDate, int aTableNo, const std::vector<TSentRow>& aRows) override;

private:
    bool readAll(TSaleBill& aBill);
    void openTable(class TDbQuery& aQuery, const char* aKey, const TSaleBill& aBill) const;
    bool readHeader(TDbQuery& aQuery, TSaleBill& aBill);
    bool readLines(TDbQuery& aQuery, TSaleBill& aBill);
    bool readMemberDiscounts(TDbQuery& aQuery, TSaleBill& aBill);
    bool readMenuDiscounts(TDbQuery& aQuery, TSaleBill& aBill);
    void registerDiscounts(const TSaleBill& aBill);
    std::string TableDate(const TSaleBill& aBill) const { return pos::TableDate(ctx_, aBill); }

    TTerminalContext& ctx_;
    TMasterStore& store_;
    TfrmData& data_;
    DialogService& dialogs_;
};

}  // namespace pos
