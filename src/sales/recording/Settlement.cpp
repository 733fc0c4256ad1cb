#include "sales/recording/Settlement.h"

#include "core/DialogService.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbError.h"
#include "db/DbQuery.h"
#include "db/CommitOutcome.h"
#include "payment/CashTendered.h"
#include "db/DbWork.h"
#include "lookups/Lookups.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/PayRecording.h"
#include "sales/recording/RowWriter.h"
#include "sales/recording/SkiSchoolRows.h"
#include "sales/tables/TableBills.h"
#include "store/MasterStore.h"

#include <optional>

namespace pos {
namespace {

const char* const kLogPay = "IAI010-btnPayClick";

TBillRows joined(std::initializer_list<const TBillRows*> aParts)
{
    TBillRows all;
    for (const TBillRows* part : aParts) all.insert(all.end(), part->begin(), part->end());
    return all;
}

}  // namespace

TStoredBill TSettlement::storedBill(const TSaleBill& aBill, const TSaleRows& aSale) const
{
    TStoredBill stored;
    stored.sale = aSale;
    stored.commands = aBill.screen.commands;
    stored.discount = aBill.Totals().discount;
    stored.due = aBill.Totals().due;
    stored.offLine = ctx_.gbOffLine;
    return stored;
}

bool TSettlement::nothingToPay(TSaleView& aView) const
{
    const TSaleBill& bill = aView.Bill();
    const Currency due = bill.Totals().due;
    const bool nothing = bill.Lines().GetCount() == 0 || (ctx_.giSaleGubun == 0 && due < Currency()) ||
                         (ctx_.giSaleGubun != 0 && due > Currency());
    if (nothing) aView.ShowMessage(kMsgNothingToPay, true, 10);
    return nothing;
}

bool TSettlement::dayClosed() const
{
    return data_.CheckClosed(ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, true);
}

bool TSettlement::sellsOffLine() const
{
    return !store_.glUpjangData.empty() && store_.glUpjangData.front().OffLineYN;
}

std::string TSettlement::posNoOf(const std::string& aUpjangCode)
{
    const std::string own = store_.GetUpjangData(aUpjangCode, UpjangItem::PosNo).asText();
    if (!own.empty() || !data_.ConnectDB(true, false)) return own;
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IAI010-GetPosNo");
    query.SetParam(0, ctx_.gsMasterUpjangCode);
    query.SetParam(1, ctx_.gsMasterPosNo);
    query.SetParam(2, aUpjangCode);
    if (!query.Open()) {
        read.Fail(query.Error());
        return {};
    }
    return query.Eof() ? std::string() : query.AsString(0);
}

TSettlement::TOutcome TSettlement::queueOffLine(const TBillRows& aRows)
{
    if (lessons_) return lessonsNotSoldOffLine();
    if (!sellsOffLine()) {
        dialogs_.ErrBox("Off Line 상태입니다.\r" + ctx_.gsMasterUpjangName + kMsgNotSoldOffLine, true);
        return TOutcome::Failed;
    }
    return queueBill(aRows);
}

TSettlement::TOutcome TSettlement::queueBill(const TBillRows& aRows)
{
    // The number is taken first: a bill in the queue never shares it.
    if (!numbers_.TakeCurrent()) return TOutcome::Failed;
    std::string problem;
    if (QueueRows(queues_, aRows, problem)) {
        billQueued_ = true;
        return TOutcome::Stored;
    }
    WriteLogFile(ctx_, kLogPay, "the bill could not be queued: " + (problem.empty() ? "queue files not written" : problem));
    if (!problem.empty()) dialogs_.ErrBox(kMsgSaleNotSaved + problem, true);
    return TOutcome::Failed;
}

TSettlement::TOutcome TSettlement::lessonsNotSoldOffLine()
{
    dialogs_.ErrBox(std::string(kMsgSkiSchoolNotSaved) + kMsgSkiSchoolOffLine, true);
    return TOutcome::Failed;
}

bool TSettlement::skiSchoolReady(const TSaleBill& aBill)
{
    const TSkiSchoolRows school(ctx_, store_);
    const TSaleRows sale = TSaleRowsBuilder(ctx_, store_, aBill).SaleRows({ctx_.gbOffLine, false});
    lessons_ = school.HasLessons(sale);
    season_.clear();
    if (!lessons_) return true;
    const auto refused = [&](const std::string& aWhy) {
        dialogs_.ErrBox(kMsgSkiSchoolNotSaved + MaskNumbersForLog(aWhy), true);
        return false;
    };
    if (const std::optional<std::string> refusal = school.Refusal(sale)) return refused(*refusal);
    std::string error;
    const std::optional<std::string> season = SkiSchoolSeason(data_, ctx_.gsSaleDate, error);
    if (!season) return refused(error);
    if (season->empty()) {
        WriteLogFile(ctx_, kKeySkiSchoolSeason, "no ski school season on " + ctx_.gsSaleDate);
        return refused(kMsgSkiSchoolNoSeason);
    }
    season_ = *season;
    return true;
}

bool TSettlement::freesTable() const { return IsTableOpen(ctx_, store_); }

std::optional<TTableBill> TSettlement::settledTable(const TSaleBill& aBill) const
{
    if (!freesTable()) return std::nullopt;
    return TableBillOf(aBill, store_);
}

TSettlement::TOutcome TSettlement::tableNotSettledOffLine()
{
    dialogs_.ErrBox(kMsgTableNotSettledOffLine, true);
    return TOutcome::Failed;
}

TStoredUnitQuestion StoredBillQuestion(const TTerminalContext& aContext)
{
    return {kKeyBillStored, {aContext.gsToday, aContext.gsMasterUpjangCode, aContext.gsMasterPosNo, aContext.gsBillNo}};
}

TSettlement::TOutcome TSettlement::store(TSaleView& aView, TDbWork* aBill, const TBillRows& aRows,
                                         const std::function<TBillRows()>& aOffLineRows, bool aFreesTable)
{
    billQueued_ = false;
    if (ctx_.gbOffLine || aBill == nullptr)
        return aFreesTable ? tableNotSettledOffLine() : queueOffLine(aOffLineRows());
    const TWriteResult written = WriteRowsOnLine(data_, aRows);
    if (!written.ok) {
        // Lost on the way: nothing of the bill is on the server.
        if (ctx_.gbOffLine) return aFreesTable ? tableNotSettledOffLine() : queueOffLine(aOffLineRows());
        if (written.duplicateKey) {
            numbers_.Advance();
            aView.ShowBillNo();
        }
        // The server's message may quote the row it refused: masked.
        WriteLogFile(ctx_, kLogPay, written.error.key + ": " + LogText(written.error));
        const bool school = IsSkiSchoolKey(written.error.key);
        dialogs_.ErrBox((school ? kMsgSkiSchoolNotSaved : kMsgSaleNotSaved) + MaskNumbersForLog(written.error.message),
                        true);
        return TOutcome::Failed;
    }
    // The table is freed with its bill or not at all.
    if (aFreesTable && !DeleteTableData(ctx_, data_, dialogs_, aView.Bill())) return TOutcome::Failed;
    if (!numbers_.TakeCurrent()) return TOutcome::Failed;
    switch (CommitUnit(data_, *aBill, StoredBillQuestion(ctx_))) {
    case TCommitOutcome::Committed:
        if (aFreesTable) aView.Bill().table = TOpenTable{};  // nothing is stored for it any more
        return TOutcome::Stored;
    case TCommitOutcome::NotCommitted:
        return aBill->CommitAnswerLost() ? lostAtCommit(aOffLineRows, aFreesTable) : refusedAtCommit(aBill->Error());
    case TCommitOutcome::Unknown:
        // The server may hold the bill and cannot say: its approvals stand
        // and its number stays used. Queued (also at an outlet that may not
        // sell off line, and an open table's bill), the bill waits for the
        // upload, which stores it when the server lacks it and meets it
        // under its key, not storing it twice, when the server has it. A
        // lesson bill too: its registration, which has no off-line form, is
        // on the server when the bill is.
        return queueBill(aOffLineRows());
    }
    return TOutcome::Failed;
}

// The server answered the COMMIT with a refusal, or the transaction was
// gone with its connection before the COMMIT went out: nothing of the bill
// is stored.
TSettlement::TOutcome TSettlement::refusedAtCommit(const TDbError& aError)
{
    if (aError.kind == TDbErrorKind::TransactionLost) dialogs_.ErrBox(kMsgLostWhileSettling, true);
    else dialogs_.ErrBox(kMsgSaleNotSaved + MaskNumbersForLog(aError.message), true);
    return TOutcome::Failed;
}

// The answer to the COMMIT was lost and the server, asked, does not hold
// the bill: as a bill lost on the way, it is queued where the outlet sells
// off line, otherwise it stays on the screen to be settled again (a table's
// bill always: its table is still stored).
TSettlement::TOutcome TSettlement::lostAtCommit(const std::function<TBillRows()>& aOffLineRows, bool aFreesTable)
{
    if (!aFreesTable && !lessons_ && sellsOffLine()) return queueBill(aOffLineRows());
    dialogs_.ErrBox(kMsgLostWhileSettling, true);
    return TOutcome::Failed;
}

TSettlement::TOutcome TSettlement::Pay(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    if (nothingToPay(aView)) return TOutcome::NothingToPay;
    std::optional<TDbWork> transaction;
    if (data_.ConnectDB(true, false)) {
        if (dayClosed()) {
            bill.ClearBill();
            return TOutcome::DayClosed;
        }
        // The number check reads outside the bill's transaction: it needs no
        // savepoint there.
        if (!numbers_.CatchUpWithServer(data_)) return TOutcome::Failed;
        aView.ShowBillNo();
        transaction.emplace(data_);
        if (!transaction->Active()) return TOutcome::Failed;
    } else if (!sellsOffLine()) {
        dialogs_.ErrBox("Off Line 상태입니다.\r" + ctx_.gsMasterUpjangName + kMsgNotSoldOffLine, true);
        return TOutcome::Failed;
    } else if (freesTable()) {
        return tableNotSettledOffLine();  // before anything is charged
    }
    if (!skiSchoolReady(bill)) return TOutcome::Failed;  // before anything is charged
    if (!payScreen_.OffersTenders()) {
        dialogs_.ErrBox(kMsgNoTenders, true);
        return TOutcome::NoTenders;
    }

    TPayRecording recording(ctx_, store_, bill, data_, lookups_, dialogs_, [&] {
        numbers_.Advance();
        aView.ShowBillNo();
    });
    // Whenever the bill ends up not stored (the payment screen left, or the
    // bill failed after it), what the screen had approved for it is undone.
    const auto notStored = [&](TOutcome aOutcome) {
        transaction.reset();  // taken back before anything asks the server again
        payScreen_.BillNotStored(recording.Lines());
        return aOutcome;
    };
    TPayShown shown;
    if (!payScreen_.Run(recording, bill.Totals().due, shown)) return notStored(TOutcome::Cancelled);

    bill.SetTendered(Currency(shown.received.truncWon()));
    const TSaleRowsBuilder rows(ctx_, store_, bill);
    const TSaleRows sale = rows.SaleRows({ctx_.gbOffLine, false});
    if (sale.total.abs() > Currency(kMaxBillAmount)) {
        dialogs_.ErrBox(kMsgSaleTooLarge, true);
        return notStored(TOutcome::Failed);
    }
    // The sale rows, the payment rows and the amount due are one amount, or
    // the bill is not stored: a unit or component split that lost a won
    // would otherwise store a bill that does not balance.
    const TPayLines& paid = recording.Lines();
    if (sale.total != bill.Totals().due || paid.received - paid.change != sale.total) {
        dialogs_.ErrBox(kMsgBillDoesNotAddUp, true);
        return notStored(TOutcome::Failed);
    }
    // Each other outlet is moved what its rows store, or the bill is not
    // stored: a share that differs from its rows would leave one outlet's
    // takings short and another's over.
    const TBillRows transfer = rows.TransferRows([this](const std::string& aUpjang) { return posNoOf(aUpjang); });
    if (!TransfersMatchSales(sale.rows, transfer, ctx_.gsMasterUpjangCode)) {
        dialogs_.ErrBox(kMsgBillDoesNotAddUp, true);
        return notStored(TOutcome::Failed);
    }
    const auto offLineRows = [&] {
        const TBillRows offLineSale = rows.SaleRows({true, false}).rows;
        return joined({&recording.OffLineRows(), &offLineSale, &transfer});
    };
    // The table's kitchen state is gone from the bill once the table is freed.
    const std::optional<TTableBill> table = settledTable(bill);
    const TBillRows school = TSkiSchoolRows(ctx_, store_).Rows(sale, season_);
    const TOutcome stored = store(aView, transaction ? &*transaction : nullptr,
                                  joined({&sale.rows, &transfer, &school}), offLineRows, freesTable());
    if (stored != TOutcome::Stored) return notStored(TOutcome::Failed);
    recording.BillStored(billQueued_);
    payScreen_.BillStored(recording.Lines());

    // The drawer opens after every settlement, except at the hotel
    // restaurants when no cash changed hands.
    const bool cashMoved = shown.change != Currency() ||
                           (!recording.Lines().cash.empty() && recording.Lines().cash.front().Amt != Currency());
    TStoredBill printed = storedBill(bill, sale);
    printed.pay = recording.Lines();
    printed.tendered = shown.received;
    printed.change = shown.change;
    printed.table = table;
    printer_.PrintBill(printed, !ctx_.gbVessa || cashMoved);
    bill.EndSale();
    numbers_.Load();
    aView.ShowBillNo();
    return TOutcome::Stored;
}

TSettlement::TOutcome TSettlement::PayCash(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    if (nothingToPay(aView)) return TOutcome::NothingToPay;
    const TBillTotals& totals = bill.Totals();
    const bool covered = ctx_.giSaleGubun == 0 ? totals.change >= Currency() : totals.change == Currency();
    if (!covered) bill.SetTendered(Currency(totals.due.abs().truncWon()));
    if (ctx_.giSaleGubun == 0 &&
        !CashTenderedConfirmed(dialogs_, totals.tendered, totals.change, ctx_.giLargestBanknote))
        return TOutcome::Cancelled;
    if (dayClosed()) {
        bill.ClearBill();
        return TOutcome::DayClosed;
    }
    std::optional<TDbWork> transaction;
    if (data_.ConnectDB(true, false)) {
        if (!numbers_.CatchUpWithServer(data_)) return TOutcome::Failed;
        aView.ShowBillNo();
        transaction.emplace(data_);
        if (!transaction->Active()) return TOutcome::Failed;
    }
    if (!skiSchoolReady(bill)) return TOutcome::Failed;
    const Currency tendered = bill.Totals().tendered, change = bill.Totals().change;
    const TSaleRowsBuilder rows(ctx_, store_, bill);
    const TSaleRows sale = rows.SaleRows({ctx_.gbOffLine, false});
    if (sale.total.abs() > Currency(kMaxBillAmount)) {
        dialogs_.ErrBox(kMsgSaleTooLarge, true);
        return TOutcome::Failed;
    }
    const TBillRows transfer = rows.TransferRows([this](const std::string& aUpjang) { return posNoOf(aUpjang); });
    if (!TransfersMatchSales(sale.rows, transfer, ctx_.gsMasterUpjangCode)) {
        dialogs_.ErrBox(kMsgBillDoesNotAddUp, true);
        return TOutcome::Failed;
    }
    const TBillRows cash = rows.QuickCashRows(ctx_.gbOffLine, tendered, change);
    const auto offLineRows = [&] {
        const TBillRows offLineSale = rows.SaleRows({true, false}).rows;
        const TBillRows offLineCash = rows.QuickCashRows(true, tendered, change);
        return joined({&offLineSale, &transfer, &offLineCash});
    };
    const std::optional<TTableBill> table = settledTable(bill);
    const TBillRows school = TSkiSchoolRows(ctx_, store_).Rows(sale, season_);
    const TOutcome stored = store(aView, transaction ? &*transaction : nullptr,
                                  joined({&sale.rows, &transfer, &cash, &school}), offLineRows, freesTable());
    if (stored != TOutcome::Stored) return stored;

    TStoredBill printed = storedBill(bill, sale);
    printed.quickCash = true;
    printed.table = table;
    printed.tendered = tendered;
    printed.change = change;
    const Currency paid = bill.TenderedPays(tendered);
    TPayCashList line;
    line.ManYNName = "현금";
    line.Amt = paid - change;
    line.AgreeAmt = line.Amt;
    line.AgreeDate = ctx_.gsToday;
    printed.pay.cash.push_back(line);
    printed.pay.offeredKinds = {ctx_.giPayCash};
    printed.pay.due = totals.due;
    printed.pay.received = paid;
    printed.pay.change = change;
    printer_.PrintBill(printed, true);
    bill.EndSale();
    numbers_.Load();
    aView.ShowBillNo();
    return TOutcome::Stored;
}

TSettlement::TOutcome TSettlement::SaveCancelData(TSaleView& aView)
{
    TSaleBill& bill = aView.Bill();
    std::optional<TDbWork> transaction;
    if (data_.ConnectDB(true, false)) {
        transaction.emplace(data_);
        if (!transaction->Active()) return TOutcome::Failed;
    }
    const TSaleRowsBuilder rows(ctx_, store_, bill);
    const TSaleRows sale = rows.SaleRows({ctx_.gbOffLine, true});
    const auto offLineRows = [&] { return rows.SaleRows({true, true}).rows; };
    lessons_ = false;  // a cancelled bill sells no lesson
    const TOutcome stored = store(aView, transaction ? &*transaction : nullptr, sale.rows, offLineRows, false);
    if (stored != TOutcome::Stored) return stored;
    TStoredBill printed = storedBill(bill, sale);
    printed.cancelled = true;
    printer_.PrintBill(printed, false);
    numbers_.Load();
    aView.ShowBillNo();
    return TOutcome::Stored;
}

}  // namespace pos
