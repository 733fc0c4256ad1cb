/*
 * Reads catalogue statements from the server into text rows, and tells the cashier why a read gave
 * none. A connection or statement failure comes back as a status, never as an empty list.
 */
#include "lookups/GuestLists.h"

#include "core/DialogService.h"
#include "db/DbWork.h"

namespace pos {

TListRows TServerGuestLists::Read(const std::string& aKey, const std::vector<std::string>& aParams, int aColumns)
{
    if (!data_.ConnectDB(true, false)) return {TListRead::OffLine, {}};
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL(aKey);
    for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
    if (!query.Open()) {
        read.Fail(query.Error());
        // The off-line flag is read after Fail, so a failure that took the terminal off line
        // reports OffLine rather than Failed.
        return {data_.Context().gbOffLine ? TListRead::OffLine : TListRead::Failed, {}};
    }
    TListRows result;
    for (; !query.Eof(); query.Next()) {
        std::vector<std::string>& row = result.rows.emplace_back();
        for (int c = 0; c < aColumns; ++c) row.push_back(query.AsString(c));
    }
    read.Commit();
    return result;
}

void ShowListReadFailure(DialogService& aDialogs, TListRead aRead, const std::string& aWhat)
{
    if (aRead == TListRead::OffLine) aDialogs.ErrBox(aWhat + "는(은) Off Line 상태에서 할 수 없습니다.", true);
    if (aRead == TListRead::Failed) aDialogs.ErrBox(kMsgListFailed, true);
}

}  // namespace pos
