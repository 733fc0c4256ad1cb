/*
 * Writes a bill's rows either straight to the server as one batch or, off line, as one bill into
 * the local queues. The on-line result reports an SQLSTATE 23505 unique-key refusal apart, so the
 * caller can treat a bill number in use differently.
 */
#include "sales/recording/RowWriter.h"

#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sync/OffLineBill.h"

namespace pos {

TWriteResult WriteRowsOnLine(TfrmData& aData, const TBillRows& aRows)
{
    std::vector<TfrmData::TBatchStatement> batch;
    batch.reserve(aRows.size());
    for (const TStoredRow& row : aRows) batch.push_back({row.key, &row.params, nullptr});
    TWriteResult result;
    result.error = TDbWork::Batch(aData, batch);
    result.ok = !result.error;
    // 23505 is the standard SQLSTATE for a unique-key violation.
    result.duplicateKey = result.error.sqlState == "23505";
    return result;
}

bool QueueRows(TOffLineStore& aQueues, const TBillRows& aRows, std::string& aProblem)
{
    aProblem.clear();
    std::vector<TQueuedRecord> records;
    records.reserve(aRows.size());
    for (const TStoredRow& row : aRows) {
        // One row with no off-line form refuses the whole bill before anything is queued, so no
        // part of a bill is kept.
        if (!row.queue) {
            aProblem = "Off Line으로 보관할 수 없는 내역이 있습니다. (" + row.key + ")";
            return false;
        }
        records.push_back({OffLineQueueInfo(*row.queue).Name, QueueValues(row)});
    }
    // The queue stores the records as a single bill; on its failure it writes its own reason into
    // aProblem.
    return TOffLineBill(aQueues).QueueBill(records, &aProblem);
}

}  // namespace pos
