/*
 * Builds the messages shown to the cashier for held bills and open tables, and reads the open
 * tables of a date for the master outlet from the server. Each message is empty when its list is
 * empty.
 */
#include "closing/OpenBills.h"

#include "core/Currency.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"

namespace pos {

std::string HeldBillsText(const std::vector<TWaitData>& aHeld)
{
    if (aHeld.empty()) return {};
    std::string text = "대기 전표 " + std::to_string(aHeld.size()) + "건이 남아 있습니다.";
    // Each held bill starts a new line with "\r" and shows its number, its time, its amount with
    // thousands separators, and its list.
    for (const TWaitData& w : aHeld)
        text += "\r" + std::to_string(w.WaitNo) + ". " + w.Time + " " + FormatThousands(w.Amt) + "원 " + w.List;
    return text + "\r";
}

std::string OpenTablesText(const std::vector<std::int64_t>& aTables)
{
    if (aTables.empty()) return {};
    std::string numbers;
    for (std::int64_t table : aTables) numbers += (numbers.empty() ? "" : ", ") + std::to_string(table);
    return "열려 있는 테이블이 있습니다: " + numbers + "번\r";
}

std::optional<std::vector<std::int64_t>> ReadOpenTables(TfrmData& aData, const std::string& aDate)
{
    // Returns nullopt when the tables could not be read, because there is no connection or the
    // query failed. An empty vector means that no table is open.
    if (!aData.ConnectDB(false, false)) return std::nullopt;
    TDbWork read(aData, TDbWork::Read);
    TDbQuery query(aData);
    query.SetSQL("IEB010-ReadOpenTables");
    query.SetParam(0, aDate);
    query.SetParam(1, aData.Context().gsMasterUpjangCode);
    if (!query.Open()) {
        // The query error is handed to the read work before the function gives up.
        read.Fail(query.Error());
        return std::nullopt;
    }
    std::vector<std::int64_t> tables;
    for (query.First(); !query.Eof(); query.Next()) tables.push_back(query.AsInteger(0));
    return tables;
}

}  // namespace pos
