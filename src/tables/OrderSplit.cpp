/*
 * Splits one table's order lines between it and an empty target table. TOrderSplitLists keeps the
 * lines as first read and two editable lists. Forward and Backward move whole quantities between
 * those lists, merging into any receiving row that SameItem matches. TOrderSplitModel drives the
 * dialog: Open reads the source through the server interface, each move re-clamps the current
 * rows, and Enter hands the lists to ExecOrderSplit. TDbOrderSplit re-reads the source inside its
 * transaction, compares it with the first read, checks the target, then deletes and rewrites the
 * lines of both tables. When the answer to a commit is lost, it reads both tables again to decide
 * whether the split stands.
 */
#include "tables/OrderSplit.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"

#include <algorithm>
#include <cctype>

namespace pos {

// Every field but MenuName and the size of SaleCount must match, and the counts must share a sign,
// so a negative line never merges with a positive one of the same item: counts 3 and -1 of one
// menu stay two rows, and a count of 0 sides with the positive ones.
bool SameItem(const TOrderSplitList& aOne, const TOrderSplitList& aOther)
{
    return aOne.MultiUpjangCode == aOther.MultiUpjangCode && aOne.MenuCode == aOther.MenuCode &&
           aOne.SeasonCode == aOther.SeasonCode && aOne.BusinessGubun == aOther.BusinessGubun &&
           aOne.SaleUnitAmt == aOther.SaleUnitAmt && aOne.CorrectAmt == aOther.CorrectAmt &&
           aOne.SetMenu == aOther.SetMenu && (aOne.SaleCount < Currency(0)) == (aOther.SaleCount < Currency(0));
}

// Accepts 1 to 9 digits, so the value is at most 999999999 and stoll neither overflows nor throws;
// "007" gives 7, while "0" and "000" fail the value check, and a sign, space or decimal point
// fails the digit check.
std::optional<std::int64_t> SplitQuantity(const std::string& aText)
{
    if (aText.empty() || aText.size() > 9) return std::nullopt;
    if (!std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    const std::int64_t value = std::stoll(aText);
    if (value < 1) return std::nullopt;
    return value;
}

// Members initialise in declaration order and read_ is declared before source_, so read_ copies
// aSource before source_ takes it by move. Read() then stays the list as first read, which
// ExecOrderSplit compares the locked re-read against; target_ starts empty.
TOrderSplitLists::TOrderSplitLists(std::vector<TOrderSplitList> aSource) : read_(aSource), source_(std::move(aSource)) {}

// Works on the size of the count and puts the sign back. For example, a row of -5 with aQuantity 2
// gives count -5, sign -1 and moved 2, so the part gets -2 and the row keeps -3; with aQuantity 9,
// moved is 5 and the row is erased.
bool TOrderSplitLists::move(std::vector<TOrderSplitList>& aFrom, std::vector<TOrderSplitList>& aTo, int aRow,
                            std::int64_t aQuantity)
{
    if (aRow < 0 || aRow >= static_cast<int>(aFrom.size()) || aQuantity < 1) return false;
    TOrderSplitList& row = aFrom[static_cast<std::size_t>(aRow)];
    const std::int64_t count = row.SaleCount.truncWon();
    const std::int64_t sign = count < 0 ? -1 : 1;
    // With a count of 0, moved is 0, so a zero part is handed over and the row is erased from the
    // giving list.
    const std::int64_t moved = std::min(aQuantity, count * sign);
    TOrderSplitList part = row;
    part.SaleCount = Currency(moved * sign);
    // Merges into the first receiving row that SameItem matches, so moving 2 and then 1 of one
    // item forward leaves one target row of 3, not two rows.
    const auto same = std::find_if(aTo.begin(), aTo.end(), [&part](const auto& r) { return SameItem(r, part); });
    if (same != aTo.end()) same->SaleCount += part.SaleCount;
    else aTo.push_back(std::move(part));
    // Erasing shifts the later rows up, which is why the model re-clamps its current rows after
    // every move.
    if (moved == count * sign) aFrom.erase(aFrom.begin() + aRow);
    else row.SaleCount = Currency((count * sign - moved) * sign);
    return true;
}

namespace {

std::string text(std::int64_t aValue) { return std::to_string(aValue); }

// Binds by position, aParams[0] to parameter 0 and so on, so the order of the table keys (sale
// date, master outlet code, table number) fixes what each keyed statement receives.
void setParams(TDbQuery& aQuery, const std::vector<std::string>& aParams)
{
    for (std::size_t i = 0; i < aParams.size(); ++i) aQuery.SetParam(static_cast<int>(i), aParams[i]);
}

// "IDH011-ReadOrderList" of aTableNo into aRows (the lines locked inside a
// transaction).
bool readRows(TDbQuery& aQuery, const std::vector<std::string>& aTable, std::vector<TOrderSplitList>& aRows)
{
    aQuery.SetSQL("IDH011-ReadOrderList");
    setParams(aQuery, aTable);
    if (!aQuery.Open()) return false;
    // Rows are appended, so aRows must come in empty for a comparison with a list to hold; columns
    // 7 to 16 fill the ten SetMenu entries.
    for (aQuery.First(); !aQuery.Eof(); aQuery.Next()) {
        TOrderSplitList r;
        r.MenuCode = aQuery.AsString(0);
        r.MenuName = aQuery.AsString(1);
        r.SaleCount = aQuery.AsCurrency(2);
        r.MultiUpjangCode = aQuery.AsString(3);
        r.SaleUnitAmt = aQuery.AsCurrency(4);
        r.SeasonCode = aQuery.AsString(5);
        r.BusinessGubun = aQuery.AsString(6);
        for (int i = 0; i < 10; ++i) r.SetMenu[static_cast<std::size_t>(i)] = aQuery.AsString(7 + i);
        r.CorrectAmt = aQuery.AsInteger(17);
        aRows.push_back(std::move(r));
    }
    return true;
}

// Yields 21 values in order: the three table keys, the line number, MultiUpjangCode, MenuCode,
// SeasonCode, BusinessGubun, the whole count, the unit price, the ten SetMenu values and the
// correction.
std::vector<std::string> lineParams(const std::vector<std::string>& aTable, int aLineNo, const TOrderSplitList& aRow)
{
    std::vector<std::string> p = aTable;
    for (const std::string& v : {text(aLineNo), aRow.MultiUpjangCode, aRow.MenuCode, aRow.SeasonCode,
                                 aRow.BusinessGubun, text(aRow.SaleCount.truncWon()), aRow.SaleUnitAmt.toText()})
        p.push_back(v);
    p.insert(p.end(), aRow.SetMenu.begin(), aRow.SetMenu.end());
    p.push_back(text(aRow.CorrectAmt));  // P20
    return p;
}

// Whether both tables stand as aLists split them: a split whose answer to
// its COMMIT was lost with the connection may be on the server, and is then
// found made rather than told as failed, or refused as a changed table when
// the cashier confirms again.
bool splitStands(TDbQuery& aQuery, const std::vector<std::string>& aSource, const std::vector<std::string>& aTarget,
                 const TOrderSplitLists& aLists)
{
    // Short-circuits, so the target is read only once the source matches; a failed read returns
    // false and leaves the error on aQuery for the caller to check.
    std::vector<TOrderSplitList> source, target;
    return readRows(aQuery, aSource, source) && source == aLists.Source() && readRows(aQuery, aTarget, target) &&
           target == aLists.Target();
}

}  // namespace

std::optional<std::vector<TOrderSplitList>> TDbOrderSplit::ReadOrderList(int aTableNo)
{
    // A failed open fails the read-only work with the query's error, so an empty table (no rows, a
    // value) stays distinct from a failure (nullopt).
    if (!data_.ConnectDB(true, false)) return std::nullopt;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    std::vector<TOrderSplitList> rows;
    if (!readRows(query, {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aTableNo)}, rows)) {
        work.Fail(query.Error());
        return std::nullopt;
    }
    return rows;
}

TSplitResult TDbOrderSplit::ExecOrderSplit(int aSource, int aTarget, const TOrderSplitLists& aLists)
{
    if (!data_.ConnectDB(true, false)) return TSplitResult::Failed;
    // Both key lists share the sale date and master outlet code and differ only in the table
    // number.
    const std::vector<std::string> source{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aSource)};
    const std::vector<std::string> target{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, text(aTarget)};
    // Copies the key list and appends one value, e.g. the target keys plus this terminal's POS
    // number for the target check.
    const auto with = [](std::vector<std::string> aTable, const std::string& aMore) {
        aTable.push_back(aMore);
        return aTable;
    };
    TDbWork work(data_);
    if (!work.Active()) return TSplitResult::Failed;
    TDbQuery query(data_);
    const auto fail = [&work, &query] {
        work.Fail(query.Error());
        return TSplitResult::Failed;
    };
    // The source as the dialog read it, locked until the split commits.
    std::vector<TOrderSplitList> now;
    // Both checks come before any write, so a refused split leaves both tables untouched.
    if (!readRows(query, source, now)) return fail();
    if (now != aLists.Read()) {
        // Nothing was written: the work is rolled back when it ends.
        if (splitStands(query, source, target, aLists)) return TSplitResult::Split;
        // The re-read may differ because an earlier confirm did commit; that case returns Split, a
        // read error fails the work, and any other difference is Changed.
        return query.Error() ? fail() : TSplitResult::Changed;
    }
    query.SetSQL("IDH011-CheckSplitTarget");
    setParams(query, with(target, ctx_.gsMasterPosNo));
    if (!query.Open()) return fail();
    // The target counts as free only when the check returns a row whose first column is "Y"; no
    // row is refused the same way.
    if (query.Eof() || query.AsString(0) != "Y") return TSplitResult::TargetNotFree;

    const auto exec = [&query](const char* aKey, const std::vector<std::string>& aParams) {
        query.SetSQL(aKey);
        setParams(query, aParams);
        return query.ExecSQL();
    };
    // The keyed statements run in a fixed order: -1 to -3 with the source keys, then -7 with the
    // target keys, POS number and source table.
    for (const char* key : {"IDH011-ExecOrderSplit-1", "IDH011-ExecOrderSplit-2", "IDH011-ExecOrderSplit-3"})
        if (!exec(key, source)) return fail();
    if (!exec("IDH011-ExecOrderSplit-7", with(with(target, ctx_.gsMasterPosNo), text(aSource)))) return fail();
    // Lines are numbered from 1 within each table in list order, so each rewritten table runs 1,
    // 2, 3 whatever its numbering was before.
    int lineNo = 0;
    for (const TOrderSplitList& row : aLists.Source())
        if (!exec("IDH011-ExecOrderSplit-5", lineParams(source, ++lineNo, row))) return fail();
    lineNo = 0;
    for (const TOrderSplitList& row : aLists.Target())
        if (!exec("IDH011-ExecOrderSplit-5", lineParams(target, ++lineNo, row))) return fail();
    // Statement -6 runs once per table, with that table's keys and the POS number.
    for (const auto* table : {&source, &target})
        if (!exec("IDH011-ExecOrderSplit-6", with(*table, ctx_.gsMasterPosNo))) return fail();
    if (work.Commit()) return TSplitResult::Split;
    // Only a commit whose answer was lost is checked again through foundMade; any other commit
    // failure is Failed.
    return work.CommitAnswerLost() && foundMade(source, target, aLists) ? TSplitResult::Split : TSplitResult::Failed;
}

// After a lost answer to the split's COMMIT: the server asked, once it
// answers (the terminal went off line with the connection: one quiet
// attempt to reach it). Unanswered, the split counts as not made; the
// dialog stays, and confirming again finds it made or makes it.
bool TDbOrderSplit::foundMade(const std::vector<std::string>& aSource, const std::vector<std::string>& aTarget,
                              const TOrderSplitLists& aLists)
{
    // One reconnect attempt, after which both conditions are tested again, since the attempt may
    // leave the terminal off line or unconnected.
    if (ctx_.gbOffLine || !data_.Connected()) data_.ConnectDB(false, true);
    if (ctx_.gbOffLine || !data_.Connected()) return false;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    if (splitStands(query, aSource, aTarget, aLists)) return true;
    // A mismatch without a query error is not logged: the split simply counts as not made.
    if (query.Error()) work.Fail(query.Error());
    return false;
}

// ---------------------------------------------------------------- the dialog

namespace {

int clampRow(int aRow, std::size_t aCount)
{
    // -1 means there is no current row; for example, aRow 7 on 5 rows gives 4, and -1 on 5 rows
    // gives 0.
    if (aCount == 0) return -1;
    return std::clamp(aRow, 0, static_cast<int>(aCount) - 1);
}

}  // namespace

bool TOrderSplitModel::Open()
{
    std::optional<std::vector<TOrderSplitList>> rows = server_.ReadOrderList(source_);
    // lists_ stays empty on a failed read, so later moves do nothing and Enter refuses.
    if (!rows) return false;
    lists_.emplace(std::move(*rows));
    SetCurrent1(0);
    return true;
}

void TOrderSplitModel::SetCurrent1(int aRow) { current1_ = clampRow(aRow, lists_ ? lists_->Source().size() : 0); }
void TOrderSplitModel::SetCurrent2(int aRow) { current2_ = clampRow(aRow, lists_ ? lists_->Target().size() : 0); }

void TOrderSplitModel::move(bool aForward, const std::string& aQuantity)
{
    if (!lists_) return;
    const std::optional<std::int64_t> quantity = SplitQuantity(aQuantity);
    // A bad quantity shows an error and moves nothing; a missing row makes the move return false
    // quietly.
    if (!quantity) {
        dialogs_.ErrBox(kMsgSplitQuantity, true);
        return;
    }
    const bool moved = aForward ? lists_->Forward(current1_, *quantity) : lists_->Backward(current2_, *quantity);
    if (!moved) return;
    // An erased source row can leave current1_ past the end, hence the re-clamp.
    SetCurrent1(current1_);
    // After a forward move the target's cursor goes to its last row, where a new row lands; a
    // merged row keeps its place, so the cursor may not be on it.
    SetCurrent2(aForward ? static_cast<int>(lists_->Target().size()) - 1 : current2_);
}

// Changed and TargetNotFree also return true, closing the dialog without a split; only Failed and
// an empty target keep it open, so confirming again is possible.
bool TOrderSplitModel::Enter()
{
    if (!lists_ || lists_->Target().empty()) {
        dialogs_.ErrBox(kMsgNothingToSplit, true);
        return false;
    }
    switch (server_.ExecOrderSplit(source_, target_, *lists_)) {
    case TSplitResult::Split:
        dialogs_.MsgBox(kMsgSplitDone);
        split_ = true;
        return true;
    case TSplitResult::Changed:
        dialogs_.ErrBox(kMsgSplitChanged, true);
        return true;
    case TSplitResult::TargetNotFree:
        dialogs_.ErrBox(kMsgSplitTargetNotFree, true);
        return true;
    case TSplitResult::Failed: break;
    }
    dialogs_.ErrBox(kMsgSplitFailed, true);
    return false;
}

}  // namespace pos

