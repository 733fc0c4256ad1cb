/*
 * Finds the cashiers not yet closed on a date at this terminal's outlet and POS number.
 * PrepareNotClosedCashiers binds the statement, NotClosedCashiers reads its opened rows, and
 * ReadNotClosedCashiers connects and runs both, while NotClosedCashiersMessage names the cashiers
 * found.
 */
#include "closing/CashiersNotClosed.h"

#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"

namespace pos {

std::string TNotClosedCashier::Label() const { return name + "(" + CopyStr(code, 1, 6) + ")"; }

void PrepareNotClosedCashiers(TDbQuery& aQuery, TfrmData& aData, const std::string& aDate)
{
    const TTerminalContext& ctx = aData.Context();
    aQuery.SetSQL("IAI010-CheckNotCloseCashier");
    aQuery.SetParam(0, aDate);
    aQuery.SetParam(1, ctx.gsMasterUpjangCode);
    aQuery.SetParam(2, ctx.gsMasterPosNo);
}

std::vector<TNotClosedCashier> NotClosedCashiers(TDbQuery& aQuery)
{
    std::vector<TNotClosedCashier> cashiers;
    for (aQuery.First(); !aQuery.Eof(); aQuery.Next())
        if (!aQuery.IsNull(0)) cashiers.push_back({aQuery.AsString(0), aQuery.AsString(1)});
    return cashiers;
}

std::optional<std::vector<TNotClosedCashier>> ReadNotClosedCashiers(TfrmData& aData, const std::string& aDate)
{
    // nullopt means the list could not be read; an empty vector means every cashier is closed.
    if (!aData.ConnectDB(true, false)) return std::nullopt;
    TDbWork read(aData, TDbWork::Read);
    TDbQuery query(aData);
    PrepareNotClosedCashiers(query, aData, aDate);
    if (!query.Open()) {
        read.Fail(query.Error());
        return std::nullopt;
    }
    return NotClosedCashiers(query);
}

std::string NotClosedCashiersMessage(const std::vector<TNotClosedCashier>& aCashiers)
{
    std::string names;
    // Labels are joined with ", " and followed by kNotClosedBeforePosClose; an empty list gives
    // that text alone.
    for (const TNotClosedCashier& cashier : aCashiers) names += (names.empty() ? "" : ", ") + cashier.Label();
    return names + kNotClosedBeforePosClose;
}

}  // namespace pos
