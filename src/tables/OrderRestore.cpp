#include "tables/OrderRestore.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/CommitOutcome.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sales/commands/VoidFollowUp.h"

#include <algorithm>
#include <cctype>

namespace pos {

// The void screen's caption after the table, as the void's remarks.
std::string RestoreRemarks(int aTableNo) { return std::to_string(aTableNo) + "번 테이블 VOID"; }

namespace {

std::string text(std::int64_t aValue) { return std::to_string(aValue); }

void setParams(TDbQuery& aQuery, const std::vector<std::string>& aParams)
{
    for (std::size_t i = 0; i < aParams.size(); ++i) aQuery.SetParam(static_cast<int>(i), aParams[i]);
}

// The bill number typed, formatted "0000"; empty when it is no number.
std::string billNumber(const std::string& aText)
{
    if (aText.empty() || aText.size() > 4) return {};
    if (!std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c); })) return {};
    return LPad(aText, 4, '0');
}

}  // namespace

std::optional<std::vector<TOrderRestoreList>> TDbOrderRestore::ReadOrderList(int aTableNo)
{
    if (!data_.ConnectDB(true, false)) return std::nullopt;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IDH010-ReadOrderList");
    setParams(query, {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aTableNo), RestoreRemarks(aTableNo)});
    if (!query.Open()) {
        work.Fail(query.Error());
        return std::nullopt;
    }
    std::vector<TOrderRestoreList> bills;
    for (query.First(); !query.Eof(); query.Next())
        bills.push_back({query.AsString(0), query.AsString(1), query.AsString(2), query.AsCurrency(3),
                         query.AsString(4) == "Y"});
    return bills;
}

std::optional<std::vector<TVoidChoiceLine>> TDbOrderRestore::ReadVoidLines(const TOrderRestoreList& aBill)
{
    if (!data_.ConnectDB(true, false)) return std::nullopt;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("ICH020-GetSaleList");
    setParams(query, {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, aBill.PosNo, aBill.BillNo, "",
                      ctx_.gbSki ? "N" : "Y"});
    if (!query.Open()) {
        work.Fail(query.Error());
        return std::nullopt;
    }
    std::vector<TVoidChoiceLine> lines;
    for (query.First(); !query.Eof(); query.Next())
        lines.push_back({static_cast<int>(query.AsInteger(6)), query.AsCurrency(5), false});
    return lines;
}

bool TDbOrderRestore::TableFree(int aTableNo)
{
    if (!data_.ConnectDB(true, false)) return false;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IDH011-CheckSplitTarget");
    setParams(query, {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aTableNo), ctx_.gsMasterPosNo});
    if (!query.Open()) {
        work.Fail(query.Error());
        return false;
    }
    return !query.Eof() && query.AsString(0) == "Y";
}

// P0 date, P1 outlet, P2 the bill's POS, P3 its number, P4 the table, P5
// the hotel restaurants' flag, P6 the restore's remarks, P7 this terminal.
std::vector<std::string> TDbOrderRestore::billParams(int aTableNo, const TOrderRestoreList& aBill) const
{
    return {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, aBill.PosNo,          aBill.BillNo,
            text(aTableNo),  ctx_.gbVessa ? "Y" : "N", RestoreRemarks(aTableNo), ctx_.gsMasterPosNo};
}

TRestoreResult TDbOrderRestore::ExecOrderRestore(int aTableNo, const TOrderRestoreList& aBill)
{
    if (!data_.ConnectDB(true, false)) return TRestoreResult::Failed;
    TDbWork work(data_);
    if (!work.Active()) return TRestoreResult::Failed;
    TDbQuery query(data_);
    const auto fail = [&work, &query] {
        work.Fail(query.Error());
        return TRestoreResult::Failed;
    };
    // The table as the cashier chose it: empty, and held here until this
    // commits (its lock row kept FOR SHARE).
    query.SetSQL("IDH011-CheckSplitTarget");
    setParams(query, {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aTableNo), ctx_.gsMasterPosNo});
    if (!query.Open()) return fail();
    if (query.Eof() || query.AsString(0) != "Y") return TRestoreResult::TableNotFree;
    // The bill taken for this restore with the table's header: no row when
    // it was restored already (or nothing of it was voided by a restore).
    query.SetSQL("IDH010-ExecOrderRestore-1");
    setParams(query, billParams(aTableNo, aBill));
    if (!query.Open()) return fail();
    if (query.Eof()) return TRestoreResult::Taken;  // rolled back when the work ends
    query.SetSQL("IDH010-ExecOrderRestore-2");
    setParams(query, billParams(aTableNo, aBill));
    if (!query.Open()) return fail();
    if (query.Eof() || query.AsInteger(0) == 0) return TRestoreResult::Taken;
    const TStoredUnitQuestion question{"IDH010-OrderRestored",
                                       {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, aBill.PosNo, aBill.BillNo}};
    return CommitUnit(data_, work, question) == TCommitOutcome::Committed ? TRestoreResult::Restored
                                                                          : TRestoreResult::Failed;
}

// ---------------------------------------------------------------- the dialog

bool TOrderRestoreModel::Open()
{
    std::optional<std::vector<TOrderRestoreList>> bills = server_.ReadOrderList(table_);
    if (!bills) {
        dialogs_.ErrBox(kMsgRestoreFailed, true);
        return false;
    }
    bills_ = std::move(*bills);
    if (bills_.empty()) {
        dialogs_.ErrBox(std::to_string(table_) + kMsgRestoreNothing, true);
        return false;
    }
    SetCurrent(0);
    return true;
}

void TOrderRestoreModel::SetCurrent(int aRow)
{
    if (bills_.empty()) {
        current_ = -1;
        billNoText_.clear();
        return;
    }
    current_ = std::clamp(aRow, 0, static_cast<int>(bills_.size()) - 1);
    billNoText_ = bills_[static_cast<std::size_t>(current_)].BillNo;
}

// The current row when its number was typed (two POS may have settled
// bills of one number), else the first row of that number.
const TOrderRestoreList* TOrderRestoreModel::chosen(const std::string& aBillNo) const
{
    const std::string number = billNumber(aBillNo);
    if (number.empty()) return nullptr;
    if (current_ >= 0 && bills_[static_cast<std::size_t>(current_)].BillNo == number)
        return &bills_[static_cast<std::size_t>(current_)];
    const auto found = std::find_if(bills_.begin(), bills_.end(), [&](const auto& b) { return b.BillNo == number; });
    return found == bills_.end() ? nullptr : &*found;
}

bool TOrderRestoreModel::Enter(const std::string& aBillNo)
{
    const TOrderRestoreList* bill = chosen(aBillNo);
    if (bill == nullptr) {
        billNoText_ = aBillNo;  // kept for the cashier to correct
        prompt(kMsgRestoreWrongBill, true, 10);
        return false;
    }
    const TOrderRestoreList copy = *bill;  // the list may be read again on the way
    return ExecOrderRestore(copy);
}

// The void first, as a unit of its own (not again for a bill a restore
// voided already); then the order back on the table.
bool TOrderRestoreModel::ExecOrderRestore(const TOrderRestoreList& aBill)
{
    if (!server_.TableFree(table_)) {
        dialogs_.ErrBox(kMsgRestoreTableNotFree, true);
        return true;
    }
    if (!aBill.Voided && !voidBill(aBill)) return false;
    switch (server_.ExecOrderRestore(table_, aBill)) {
    case TRestoreResult::Restored: {
        // What the void left standing (a card whose cancellation was
        // refused and refunded in cash) is named for a person.
        std::string message = kMsgRestoreDone;
        for (const std::string& approval : forPerson_) message += "\r" + approval;
        dialogs_.MsgBox(message);
        restored_ = true;
        return true;
    }
    case TRestoreResult::TableNotFree:
        dialogs_.ErrBox(kMsgRestoreTableNotFree, true);
        return true;
    case TRestoreResult::Taken:
        dialogs_.ErrBox(kMsgRestoreTaken, true);
        reread();
        return bills_.empty();
    case TRestoreResult::Failed: break;
    }
    // The bill stays voided and listed: a new restore completes it.
    dialogs_.ErrBox(kMsgRestoreAfterVoidFailed, true);
    reread();
    return false;
}

// The bill's standing lines voided, all of them, through the void screen.
// False when the bill is not voided (the void screen said why, or the
// caller hears it here); the list is read again, since a void whose outcome
// is unknown may have been stored.
bool TOrderRestoreModel::voidBill(const TOrderRestoreList& aBill)
{
    const std::optional<std::vector<TVoidChoiceLine>> lines = server_.ReadVoidLines(aBill);
    if (!lines) {
        dialogs_.ErrBox(kMsgRestoreFailed, true);
        return false;
    }
    if (lines->empty()) return false;
    const TVoidChoice choice{aBill.PosNo, aBill.BillNo, *lines};
    const TVoidResult result = voidScreen_.Show(choice, RestoreRemarks(table_));
    if (result.outcome == TVoidOutcome::Voided) {
        // Stored: its receipt and the drawer now, before the order is put
        // back, which may fail without undoing the void. A bill number
        // moved on is shown by the sale screen when the table screen closes.
        followUp_.AfterVoid(choice, result);
        forPerson_ = result.forPerson;
        return true;
    }
    if (!result.message.empty()) dialogs_.ErrBox(result.message, true);
    reread();
    return false;
}

void TOrderRestoreModel::reread()
{
    std::optional<std::vector<TOrderRestoreList>> bills = server_.ReadOrderList(table_);
    if (!bills) return;
    bills_ = std::move(*bills);
    SetCurrent(current_);
}

void TOrderRestoreModel::prompt(std::string aText, bool aAlert, int aDispTime)
{
    prompt_ = {std::move(aText), aAlert, aDispTime, prompt_.serial + 1};
}

}  // namespace pos
