#pragma once
// One bill into the off-line queue as one unit. A bill's records go to
// several queue files (sales, payments, cards ...), and no two files can be
// replaced at once; so the bill's lines are first written to a pending file
// of their own, then the queues are saved, then the pending file goes. A
// crash in between leaves the pending file, and the next start completes the
// bill from it. A failed save takes the bill back out of the queues and
// renames the pending file to the take-back file, so the next start takes
// back whatever a half-finished save left. A rename needs no room on the
// disk: a full disk, which is what makes a save fail, can never leave the
// pending file saying "complete" for a bill the cashier was told had failed
// (and has rung up again). Either way a bill is in the queue whole or not at
// all.
//
// The next start completes a pending bill only when every line reads back
// as a line of its queue and no other record is queued under its key; a
// bill that does not is put aside whole ("Pending.bad") and reported, never
// queued in part.

#include "sync/OffLineQueue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pos {

struct TQueuedRecord {
    std::string queue;                // queue name ("Sale", "Pay", ...)
    std::vector<std::string> values;  // the record's values, "{-}" for the queuing time
};

// In the program folder: the bill being queued; the bill whose queuing
// failed, to be taken back; a pending bill that could not be completed.
inline constexpr const char* kPendingBillFile = "Pending.bill";
inline constexpr const char* kTakeBackBillFile = "Pending.back";
inline constexpr const char* kPendingAsideFile = "Pending.bad";

inline constexpr const char* kMsgPendingBillAside =
    "완료하지 못한 Off Line 전표를 별도 파일(Pending.bad)에 보관했습니다.\r전산팀에 문의하십시오.";

class TOffLineBill {
public:
    explicit TOffLineBill(TOffLineStore& aQueues) : queues_(aQueues) {}

    // Queues every record and saves the queue files. False when a record is
    // refused or a file cannot be written; nothing of the bill is queued
    // then, and aProblem (when given) says why for the cashier, or is left
    // empty when the queue's own message has told it already.
    bool QueueBill(const std::vector<TQueuedRecord>& aRecords, std::string* aProblem = nullptr);

    // Start-up, after the queues are loaded: takes back a bill whose
    // queuing failed, and completes or puts aside the bill a crash
    // interrupted. The number of bills completed (0 or 1).
    int Recover();

    std::filesystem::path PendingPath() const;
    std::filesystem::path TakeBackPath() const;
    std::filesystem::path AsidePath() const;

private:
    struct TLine {
        TOffLineQueue queue;
        std::string line;  // CP949, as in the queue file
    };
    bool writePending(const std::vector<TLine>& aLines, bool aTakeBack, std::string* aError = nullptr);
    void takeBack(const std::vector<TLine>& aLines);
    void markTakeBack(const std::vector<TLine>& aLines);
    bool takeBackFile(const std::filesystem::path& aPath, const std::vector<std::string>& aFile);
    int completeFile(const std::vector<std::string>& aFile);
    void putAside(const std::string& aWhy);
    void removeFile(const std::filesystem::path& aPath);

    TOffLineStore& queues_;
};

}  // namespace pos
