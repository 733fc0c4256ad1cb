#include "sync/OnLineReturn.h"

#include "db/DataModule.h"
#include "sync/Upload.h"

namespace pos {

TOnLineReturn::TOnLineReturn(TfrmData& aData, TOffLineStore& aQueues, std::chrono::seconds aRetry)
    : data_(aData), queues_(aQueues), retry_(aRetry)
{
}

bool TOnLineReturn::Tick(TClock::time_point aNow)
{
    if (!data_.Context().gbOffLine) {
        // The next loss waits a whole interval before its first attempt: the
        // connection was just lost, its server is not back that soon.
        lastAttempt_ = aNow;
        return false;
    }
    if (lastAttempt_ && aNow - *lastAttempt_ < retry_) return false;
    lastAttempt_ = aNow;
    if (!data_.ConnectDB(false, true)) return false;
    UploadData(data_, queues_, false);
    return true;
}

}  // namespace pos
