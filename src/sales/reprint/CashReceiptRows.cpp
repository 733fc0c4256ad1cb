/*
 * Reads how much of a stored bill can still be cash-receipted, and stores a receipt's row on the
 * server. Both tasks use setBill's four bill parameters and readAmount, which sorts the amount
 * query's single value into a status. Store runs in one unit of work: it reads the bill's last
 * receipt sequence, checks the amount left a second time, inserts the row, and settles the commit
 * through CommitUnit. When the commit's answer is lost, CommitUnit looks for the row by its bill
 * and approval number.
 */
#include "sales/reprint/CashReceiptRows.h"

#include "cards/CardRules.h"
#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "db/CommitOutcome.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"

#include <cstdio>

namespace pos {
namespace {

constexpr const char* kKeyAmount = "IFH050-GetCashReceiptAmt";
constexpr const char* kKeyLastSeq = "IFH051-SuccessCash";
constexpr const char* kKeyRow = "ICI010-SavePayData-Cash-1";
constexpr const char* kKeyStored = "IFH051-CashReceiptStored";

// Zero-pads to aWidth: digits(7, 4) gives "0007" and digits(1, 3) gives "001". A value wider than
// aWidth is not cut.
std::string digits(std::int64_t aValue, int aWidth)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", aWidth, static_cast<long long>(aValue));
    return text;
}

// These are parameters 0 to 3 of every statement in this file, so any further parameters start at
// 4.
void setBill(TDbQuery& aQuery, const TBillKey& aBill)
{
    aQuery.SetParam(0, aBill.SaleDate);
    aQuery.SetParam(1, aBill.UpjangCode);
    aQuery.SetParam(2, aBill.PosNo);
    aQuery.SetParam(3, digits(aBill.BillNo, 4));
}

// What the bill has left to receipt, read in aWork (failed on an error).
TCashReceiptAmount readAmount(TfrmData& aData, TDbWork& aWork, const TBillKey& aBill)
{
    TCashReceiptAmount out;
    TDbQuery query(aData);
    query.SetSQL(kKeyAmount);
    setBill(query, aBill);
    query.SetParam(4, digits(aData.Context().giPayCash, 3));
    // On an error, status keeps its default, Failed, and the work is already failed, so callers
    // need not fail it again.
    if (!query.Open() || query.Eof()) {
        out.error = query.Error();
        aWork.Fail(query.Error());
        return out;
    }
    // A null value is NotSold. A value above zero after truncating to whole won is Receiptable, so
    // 5000.9 gives 5000. Zero or below is NothingLeft.
    if (query.IsNull(0)) {
        out.status = TCashReceiptAmount::NotSold;
    } else if (const std::int64_t won = query.AsCurrency(0).truncWon(); won > 0) {
        out.status = TCashReceiptAmount::Receiptable;
        out.amount = won;
    } else {
        out.status = TCashReceiptAmount::NothingLeft;
    }
    return out;
}

}  // namespace

TCashReceiptAmount ReadCashReceiptAmount(TfrmData& aData, const TBillKey& aBill)
{
    // With no connection the result is the default: Failed with no error, for which
    // GetCashReceiptAmt shows no box.
    if (!aData.ConnectDB(true, false)) return {};
    TDbWork read(aData, TDbWork::Read);
    if (!read.Active()) {
        TCashReceiptAmount out;
        out.error = read.Error();
        return out;
    }
    const TCashReceiptAmount out = readAmount(aData, read, aBill);
    // Only a read that succeeded is committed; after a failure readAmount has already failed the
    // work.
    if (out.status != TCashReceiptAmount::Failed) read.Commit();
    return out;
}

std::int64_t GetCashReceiptAmt(TfrmData& aData, DialogService& aDialogs, const TBillKey& aBill)
{
    const TCashReceiptAmount read = ReadCashReceiptAmount(aData, aBill);
    switch (read.status) {
    case TCashReceiptAmount::Receiptable: return read.amount;
    case TCashReceiptAmount::NotSold: aDialogs.ErrBox(kMsgCashReceiptNotSold); break;
    case TCashReceiptAmount::NothingLeft: aDialogs.ErrBox(kMsgCashReceiptNothingLeft); break;
    case TCashReceiptAmount::Failed:
        if (read.error) aDialogs.ErrBox(read.error.message);
        break;
    }
    return 0;
}

TCashReceiptStored TServerCashReceiptRows::Store(const TCashReceiptRow& aRow)
{
    TCashReceiptStored out;
    // With no connection the result is not stored, with no error and not unknown.
    if (!data_.ConnectDB(false, false)) return out;
    TDbWork work(data_);
    if (!work.Active()) {
        out.error = work.Error();
        return out;
    }
    const auto fail = [&](const TDbQuery& aQuery) {
        out.error = aQuery.Error();
        work.Fail(aQuery.Error());
        return out;
    };
    TDbQuery last(data_);
    last.SetSQL(kKeyLastSeq);
    setBill(last, aRow.bill);
    if (!last.Open() || last.Eof()) return fail(last);
    // The row takes the sequence after the bill's last receipt: no receipt yet gives 1, and a last
    // of 2 gives 3.
    const std::int64_t seq = last.IsNull(0) ? 1 : last.AsInteger(0) + 1;
    // Checked again with the bill locked: another terminal may have issued
    // a receipt for it since the amount was offered.
    const TCashReceiptAmount left = readAmount(data_, work, aRow.bill);
    if (left.status == TCashReceiptAmount::Failed) {
        out.error = left.error;
        return out;
    }
    // NotSold and NothingLeft carry amount 0, so they refuse any positive receipt as well. For
    // example, 6000 left against a 10000 receipt is refused and the work is failed.
    if (left.amount < aRow.amount) {
        out.error = {TDbErrorKind::Other, kKeyAmount, "", kMsgCashReceiptNothingLeft};
        work.Fail(out.error);
        return out;
    }

    const TTerminalContext& ctx = data_.Context();
    TDbQuery row(data_);
    row.SetSQL(kKeyRow);
    setBill(row, aRow.bill);
    // Eleven values fill parameters 4 to 14 in this order, and the loop's count must match the
    // array's size.
    const std::string values[] = {"Y", std::to_string(seq), "Y", aRow.individual ? "Y" : "N",
                                  // the number stands in the card number; the identity as typed is not kept
                                  GetCreditCardNo(aRow.identity), "", std::to_string(aRow.amount),
                                  aRow.agreeNo, aRow.agreeDate, ctx.gsCashier, ctx.gsIP};
    for (int i = 0; i < 11; ++i) row.SetParam(4 + i, values[i]);
    if (!row.ExecSQL()) return fail(row);
    // The receipt is known by its bill and approval number.
    const TStoredUnitQuestion question{kKeyStored, {aRow.bill.SaleDate, aRow.bill.UpjangCode, aRow.bill.PosNo,
                                                    digits(aRow.bill.BillNo, 4), aRow.agreeNo}};
    // Committed means stored and NotCommitted carries the work's error. Unknown means the row may
    // exist, and Execute then leaves the receipt to the journal without undoing it.
    switch (CommitUnit(data_, work, question)) {
    case TCommitOutcome::Committed: out.stored = true; break;
    case TCommitOutcome::NotCommitted: out.error = work.Error(); break;
    case TCommitOutcome::Unknown: out.unknown = true; break;
    }
    return out;
}

}  // namespace pos
