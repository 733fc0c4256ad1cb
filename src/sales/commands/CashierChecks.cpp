/*
 * Reads the cashiers not yet closed for the context's sale date and returns the first one's label,
 * or empty text when none were read.
 */
#include "sales/commands/CashierChecks.h"

#include "closing/CashiersNotClosed.h"
#include "db/DataModule.h"

namespace pos {

std::string CheckNotCloseCashier(TfrmData& aData)
{
    const auto cashiers = ReadNotClosedCashiers(aData, aData.Context().gsSaleDate);
    if (!cashiers || cashiers->empty()) return {};
    return cashiers->front().Label();
}

}  // namespace pos
