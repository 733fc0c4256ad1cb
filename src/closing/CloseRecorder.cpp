#include "closing/CloseRecorder.h"

#include "closing/CashiersNotClosed.h"
#include "core/DialogService.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DayLog.h"
#include "db/DbWork.h"

#include <initializer_list>

namespace pos {
namespace {

// A statement of the close with P0 date, P1 outlet, P2 POS and the further
// parameters from P3 on.
void Prepare(TDbQuery& aQuery, const TTerminalContext& ctx, const char* aKey, const std::string& aCloseDate,
             std::initializer_list<std::string> aFurther)
{
    aQuery.SetSQL(aKey);
    aQuery.SetParam(0, aCloseDate);
    aQuery.SetParam(1, ctx.gsMasterUpjangCode);
    aQuery.SetParam(2, ctx.gsMasterPosNo);
    int index = 3;
    for (const std::string& value : aFurther) aQuery.SetParam(index++, value);
}

// The first column of the first row as a close number; 0 when there is none.
int NumberOf(const TDbQuery& aQuery)
{
    return aQuery.Eof() ? 0 : static_cast<int>(aQuery.AsInteger(0));
}

TDbError RefusedBy(const std::string& aKey, const std::string& aMessage)
{
    return {TDbErrorKind::Other, aKey, "", aMessage};
}

}  // namespace

void TCloseRecorder::failed(const char* aMessage)
{
    dialogs_.ErrBox(aMessage, true);
}

TSettled TCloseRecorder::SettleUnknown()
{
    const std::filesystem::path note = UnknownClosePath(data_.Context());
    const std::optional<TCloseUnit> unit = ReadUnknownClose(note);
    if (!unit) return TSettled::Nothing;
    const auto unknown = [&] {
        dialogs_.ErrBox(UnknownCloseMessage(unit->kind), true);
        return TSettled::Unknown;
    };
    if (unit->findKey.empty() || !data_.ConnectDB(false, false)) return unknown();
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL(unit->findKey);
    for (std::size_t i = 0; i < unit->params.size(); ++i) query.SetParam(static_cast<int>(i), unit->params[i]);
    if (!query.Open()) {
        read.Fail(query.Error());
        return unknown();
    }
    const bool stored = !query.Eof() && query.AsInteger(0) > 0;
    if (!ForgetUnknownClose(note)) return unknown();
    dialogs_.MsgBox(stored ? StoredCloseMessage(unit->kind) : NotStoredCloseMessage(unit->kind));
    return TSettled::Settled;
}

// The commit of a unit of the cashier's day. A lost answer leaves the
// outcome to the server: the unit is noted down and looked up before
// anything else (the cashier is told so now).
TCloseRecorder::TOutcome TCloseRecorder::commit(TDbWork& aWork, const TCloseUnit& aUnit)
{
    if (aWork.Commit()) return TOutcome::Stored;
    if (!aWork.CommitAnswerLost()) return TOutcome::NotStored;
    if (!RememberUnknownClose(UnknownClosePath(data_.Context()), aUnit))
        WriteLogFile(data_.Context(), "IEB010-CloseUnknown", "the unknown outcome could not be noted down");
    dialogs_.ErrBox(UnknownCloseMessage(aUnit.kind), true);
    return TOutcome::Unknown;
}

// The cashier event of a float or deposit, after its own record, in one
// transaction; a float opens the cashier's shift when it has none yet.
TCloseRecorder::TOutcome TCloseRecorder::recordCashEvent(const std::string& aCloseDate, const std::string& aCashier,
                                                        const char* aKind, Currency aAmount, const char* aKey,
                                                        const char* aFindKey)
{
    const TTerminalContext& ctx = data_.Context();
    const std::string& ip = ctx.gsIP;
    TDbWork work(data_);
    if (!work.Active()) return TOutcome::NotStored;
    TDbQuery query(data_);
    const auto fail = [&] {
        work.Fail(query.Error());
        return TOutcome::NotStored;
    };
    if (std::string(aKind) == "S") {
        Prepare(query, ctx, "IAH010-SaveLoginInfo-2", aCloseDate, {aCashier});
        if (!query.Open()) return fail();
        const bool noShift = query.Eof() || query.IsNull(0);
        if (noShift) {
            Prepare(query, ctx, "IAH010-SaveLoginInfo-3", aCloseDate, {aCashier, ip});
            if (!query.ExecSQL()) return fail();
        }
    }
    // The record's number is what a lost commit is looked up by.
    Prepare(query, ctx, aKey, aCloseDate, {aCashier, aAmount.toText(), ip});
    if (!query.Open()) return fail();
    const std::string id = query.Eof() ? std::string() : query.AsString(0);
    if (id.empty()) return work.Fail(RefusedBy(aKey, "no record number")), TOutcome::NotStored;
    Prepare(query, ctx, "IAH010-SaveLoginInfo-4", aCloseDate, {aCashier, aKind, aAmount.toText(), ip});
    if (!query.ExecSQL()) return fail();
    return commit(work, {aKind, aFindKey, {aCloseDate, ctx.gsMasterUpjangCode, ctx.gsMasterPosNo, id}});
}

bool TCloseRecorder::saveCashEvent(const std::string& aCloseDate, const char* aKind, Currency aAmount,
                                   const char* aKey, const char* aFindKey, const char* aNotSaved)
{
    if (SettleUnknown() != TSettled::Nothing) return false;
    const TOutcome outcome = data_.ConnectDB(true, false)
                                 ? recordCashEvent(aCloseDate, data_.Context().gsCashier, aKind, aAmount, aKey, aFindKey)
                                 : TOutcome::NotStored;
    if (outcome == TOutcome::NotStored) failed(aNotSaved);
    return outcome == TOutcome::Stored;
}

bool TCloseRecorder::SaveOpenData(const std::string& aCloseDate, Currency aAmount)
{
    return saveCashEvent(aCloseDate, "S", aAmount, "IEB010-SaveOpenData", "IEB010-FindOpenData", kMsgFloatNotSaved);
}

bool TCloseRecorder::SaveIpgumData(const std::string& aCloseDate, Currency aSum)
{
    return saveCashEvent(aCloseDate, "I", aSum, "IEB010-SaveIpgumData", "IEB010-FindIpgumData", kMsgDepositNotSaved);
}

int TCloseRecorder::SaveCloseData(const std::string& aCloseDate, const std::string& aCashier,
                                  const TCloseFigures& aFigures)
{
    if (SettleUnknown() != TSettled::Nothing) return 0;
    const TTerminalContext& ctx = data_.Context();
    const std::string cashier = aCashier.empty() ? ctx.gsCashier : aCashier;
    TOutcome outcome = TOutcome::NotStored;
    int closeNo = 0;
    if (data_.ConnectDB(true, false)) {
        TDbWork work(data_);
        TDbQuery query(data_);
        const auto step = [&](const char* aKey, std::initializer_list<std::string> aFurther, bool aRows) {
            Prepare(query, ctx, aKey, aCloseDate, aFurther);
            if (aRows ? query.Open() : query.ExecSQL()) return true;
            work.Fail(query.Error());
            return false;
        };
        if (work.Active() &&
            step("IEB010-SaveCloseData-1",
                 {cashier, aFigures.CashSales().toText(), aFigures.salesTotal.toText(), ctx.gsIP}, false) &&
            step("IAH010-SaveLoginInfo-4", {cashier, "C", aFigures.salesTotal.toText(), ctx.gsIP}, false) &&
            step("IEB010-SaveCloseData-2", {cashier}, true)) {
            closeNo = NumberOf(query);
            if (closeNo <= 0)
                work.Fail(RefusedBy("IEB010-SaveCloseData-2", "no close number"));
            else
                outcome = commit(work, {"C", "IEB010-FindCloseData",
                                        {aCloseDate, ctx.gsMasterUpjangCode, ctx.gsMasterPosNo, cashier,
                                         std::to_string(closeNo)}});
        }
    }
    if (outcome == TOutcome::NotStored) failed(kMsgCloseNotSaved);
    return outcome == TOutcome::Stored ? closeNo : 0;
}

// The pre-sale cashier's sales of the date are closed under their own
// number before the POS: a shift is made for them when they have none.
bool TCloseRecorder::closePreSaleCashier(const std::string& aCloseDate)
{
    const std::string& preSale = data_.Context().gsCashierPreSale;
    {
        TDbWork work(data_);
        TDbQuery query(data_);
        if (work.Active()) {
            Prepare(query, data_.Context(), "IEB010-SavePosCloseData-6", aCloseDate, {preSale});
            if (!query.Open()) {
                work.Fail(query.Error());
            } else {
                const bool noShift = query.Eof() || query.IsNull(0);
                Prepare(query, data_.Context(), "IAH010-SaveLoginInfo-3", aCloseDate, {preSale, data_.Context().gsIP});
                if (noShift && !query.ExecSQL())
                    work.Fail(query.Error());
                else
                    work.Commit();  // a shift that could not be made still lets the close try
            }
        }
    }
    const TCloseRead read = ReadCloseData(data_, {aCloseDate, preSale, true});
    if (!read.Complete()) {
        dialogs_.ErrBox(UnreadFiguresMessage(read.unread, true), true);
        return false;
    }
    return SaveCloseData(aCloseDate, preSale, read.figures) > 0;
}

// The POS close record, the day-end of each outlet and the number, in one
// transaction. Closing the sale date, every cashier's sales and payments
// must be in a cashier close: the list is read in the same transaction, so
// nothing slips in between the check and the close. Each way out tells the
// cashier once.
int TCloseRecorder::closePos(const std::string& aCloseDate, const std::vector<std::string>& aUpjangCodes)
{
    const TTerminalContext& ctx = data_.Context();
    TDbWork work(data_);
    TDbQuery query(data_);
    const auto notSaved = [&](const TDbError& aError) {
        work.Fail(aError);
        failed(kMsgCloseNotSaved);
        return 0;
    };
    if (!work.Active()) return failed(kMsgCloseNotSaved), 0;
    if (aCloseDate == ctx.gsSaleDate) {
        PrepareNotClosedCashiers(query, data_, aCloseDate);
        if (!query.Open()) return notSaved(query.Error());
        if (const std::vector<TNotClosedCashier> open = NotClosedCashiers(query); !open.empty()) {
            dialogs_.ErrBox(NotClosedCashiersMessage(open), true);
            return 0;
        }
    }
    Prepare(query, ctx, "IEB010-SavePosCloseData-1", aCloseDate, {});
    if (!query.Open()) return notSaved(query.Error());
    const char* record = NumberOf(query) == 0 ? "IEB010-SavePosCloseData-2" : "IEB010-SavePosCloseData-3";
    Prepare(query, ctx, record, aCloseDate, {ctx.gsCashier, ctx.gsIP});
    if (!query.ExecSQL()) return notSaved(query.Error());

    TDbStoredProc& dayEnd = data_.dbpProcClose;
    for (const std::string& upjang : aUpjangCodes) {
        dayEnd.ClearParams();
        dayEnd.SetParam("ASALE_DATE", aCloseDate);
        dayEnd.SetParam("AUPJANG_CODE", upjang);
        dayEnd.SetParam("AU_EMP_NO", ctx.gsCashier);
        dayEnd.SetParam("AU_IP", ctx.gsIP);
        dayEnd.SetParam("AEDITSTATUS", "2");
        if (!dayEnd.ExecProc()) return notSaved(dayEnd.Error());
        // A day-end that answers with an error did not do its work.
        const std::string error = dayEnd.Output("AERROR_MSG");
        if (!error.empty()) return notSaved(RefusedBy(dayEnd.Name(), upjang + ": " + error));
    }

    Prepare(query, ctx, "IEB010-SavePosCloseData-4", aCloseDate, {});
    if (!query.Open()) return notSaved(query.Error());
    const int number = NumberOf(query);
    if (number <= 0) return notSaved(RefusedBy("IEB010-SavePosCloseData-4", "no close number"));
    const TCloseUnit unit{"P", "IEB010-FindPosCloseData",
                          {aCloseDate, ctx.gsMasterUpjangCode, ctx.gsMasterPosNo, std::to_string(number)}};
    switch (commit(work, unit)) {
    case TOutcome::Stored: return number;
    case TOutcome::NotStored: failed(kMsgCloseNotSaved); return 0;
    case TOutcome::Unknown: return 0;
    }
    return 0;
}

int TCloseRecorder::SavePosCloseData(const std::string& aCloseDate, const std::vector<std::string>& aUpjangCodes,
                                     TCloseRead& aRead)
{
    if (SettleUnknown() != TSettled::Nothing) return 0;
    if (!data_.ConnectDB(true, false)) return failed(kMsgCloseNotSaved), 0;
    bool preSaleSold = false;
    {
        TDbWork read(data_, TDbWork::Read);
        TDbQuery query(data_);
        Prepare(query, data_.Context(), "IEB010-SavePosCloseData-5", aCloseDate, {data_.Context().gsCashierPreSale});
        if (!query.Open()) {
            read.Fail(query.Error());
            return failed(kMsgCloseNotSaved), 0;
        }
        preSaleSold = !query.Eof() && !query.IsNull(0);
    }
    // Every cashier is closed before the POS, the pre-sale cashier too.
    if (preSaleSold && !closePreSaleCashier(aCloseDate)) return 0;

    // The report's figures are read before anything is recorded, so a POS
    // close never stands with a report that left figures out.
    aRead = ReadCloseData(data_, {aCloseDate, "", true});
    if (!aRead.Complete()) {
        dialogs_.ErrBox(UnreadFiguresMessage(aRead.unread, true), true);
        return 0;
    }
    return closePos(aCloseDate, aUpjangCodes);
}

}  // namespace pos
