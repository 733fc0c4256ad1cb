#include "sync/OffLineBill.h"

#include "core/FileIO.h"
#include "db/DayLog.h"

#include <system_error>

namespace pos {
namespace {

const char* const kLogQueueBill = "IZC002-QueueBill";
// The pending file's first line: what the next start does with the lines.
// (A take-back file may also be the pending file itself with the take-back
// line, as older terminals wrote it and as it is written when a rename
// fails.)
const char* const kComplete = "complete";
const char* const kTakeBack = "take-back";

// A line of a pending file: the queue's name, TAB, the queue line.
struct TPendingLine {
    const TOffLineQueueInfo* info = nullptr;
    std::string line;
};

TPendingLine pendingLine(const std::string& aText)
{
    const std::size_t tab = aText.find('\t');
    if (tab == std::string::npos) return {};
    return {FindOffLineQueue(aText.substr(0, tab)), aText.substr(tab + 1)};
}

}  // namespace

std::filesystem::path TOffLineBill::PendingPath() const
{
    return std::filesystem::path(queues_.Context().gsFolder) / kPendingBillFile;
}

std::filesystem::path TOffLineBill::TakeBackPath() const
{
    return std::filesystem::path(queues_.Context().gsFolder) / kTakeBackBillFile;
}

std::filesystem::path TOffLineBill::AsidePath() const
{
    return std::filesystem::path(queues_.Context().gsFolder) / kPendingAsideFile;
}

bool TOffLineBill::writePending(const std::vector<TLine>& aLines, bool aTakeBack, std::string* aError)
{
    std::vector<std::string> file{aTakeBack ? kTakeBack : kComplete};
    for (const TLine& l : aLines) file.push_back(std::string(OffLineQueueInfo(l.queue).Name) + '\t' + l.line);
    std::string error;
    if (WriteFileAtomically(PendingPath(), JoinQueueFile(file), TFileAccess::OwnerOnly, &error)) return true;
    WriteLogFile(queues_.Context(), kLogQueueBill, kPendingBillFile + std::string(": ") + error);
    if (aError) *aError = error;
    return false;
}

void TOffLineBill::removeFile(const std::filesystem::path& aPath)
{
    std::error_code ec;
    std::filesystem::remove(aPath, ec);
}

void TOffLineBill::takeBack(const std::vector<TLine>& aLines)
{
    for (const TLine& l : aLines) queues_.Forget(l.queue, {l.line});
}

// The pending file turns into the take-back file by a rename, which needs
// no room on a full disk. Only should the rename itself fail is the mark
// written into the file.
void TOffLineBill::markTakeBack(const std::vector<TLine>& aLines)
{
    std::error_code ec;
    std::filesystem::rename(PendingPath(), TakeBackPath(), ec);
    if (!ec) return;
    std::string error;
    if (writePending(aLines, true, &error)) return;
    WriteLogFile(queues_.Context(), kLogQueueBill,
                 "a bill whose queuing failed could not be marked to be taken back: " + ec.message() + "; " + error);
}

bool TOffLineBill::QueueBill(const std::vector<TQueuedRecord>& aRecords, std::string* aProblem)
{
    // A bill taken back before, whose queue files could not be written
    // since: written now, or nothing is queued over it (the take-back file
    // keeps one bill).
    std::error_code ec;
    if (std::filesystem::exists(TakeBackPath(), ec)) {
        if (!queues_.SaveOffLineData()) return false;
        removeFile(TakeBackPath());
    }
    std::vector<TLine> added;
    for (const TQueuedRecord& r : aRecords) {
        std::string line;
        if (!queues_.AddOffLineData(r.queue, r.values, line, aProblem)) {
            takeBack(added);
            return false;
        }
        if (!line.empty()) added.push_back({FindOffLineQueue(r.queue)->Queue, std::move(line)});
    }
    std::string error;
    if (!writePending(added, false, &error)) {
        takeBack(added);
        if (aProblem) *aProblem = std::string("미결 전표 파일(") + kPendingBillFile + ")을 쓸 수 없습니다.\r" + error;
        return false;
    }
    if (queues_.SaveOffLineData()) {
        removeFile(PendingPath());
        return true;
    }
    // Some queue files may hold the bill now, others not: the pending file
    // is marked first (the next start takes the lines back), then the bill
    // comes out of memory and the files are written again.
    markTakeBack(added);
    takeBack(added);
    if (queues_.SaveOffLineData()) {
        removeFile(TakeBackPath());
        removeFile(PendingPath());
    }
    return false;
}

bool TOffLineBill::takeBackFile(const std::filesystem::path& aPath, const std::vector<std::string>& aFile)
{
    for (std::size_t i = 1; i < aFile.size(); ++i) {
        const TPendingLine l = pendingLine(aFile[i]);
        if (l.info != nullptr) queues_.Forget(l.info->Queue, {l.line});
    }
    if (!queues_.SaveOffLineData()) return false;  // the file stays for the next start
    WriteLogFile(queues_.Context(), kLogQueueBill, "a bill whose queuing failed was taken back out of the queues");
    removeFile(aPath);
    return true;
}

// Every line is checked before the bill counts as completed: a line that
// does not read back, or whose key another record holds, stops the whole
// bill, which is put aside instead of being queued in part.
int TOffLineBill::completeFile(const std::vector<std::string>& aFile)
{
    std::vector<TLine> added;
    std::string problem;
    for (std::size_t i = 1; i < aFile.size() && problem.empty(); ++i) {
        const TPendingLine l = pendingLine(aFile[i]);
        const std::string where = std::string(kPendingBillFile) + " line " + std::to_string(i + 1) + ": ";
        if (l.info == nullptr) {
            problem = where + "no off-line queue of that name";
            continue;
        }
        if (const TOffLineLine parsed = ParseOffLineLine(l.line, l.info->FieldCount); !parsed.Sound()) {
            problem = where + parsed.Problem;
            continue;
        }
        switch (queues_.Requeue(l.info->Queue, l.line)) {
        case TOffLineStore::TRequeued::Added: added.push_back({l.info->Queue, l.line}); break;
        case TOffLineStore::TRequeued::AlreadyQueued: break;
        case TOffLineStore::TRequeued::KeyTaken:
            problem = where + "a different record is queued under the same key";
            break;
        }
    }
    if (!problem.empty()) {
        takeBack(added);
        putAside(problem);
        return 0;
    }
    if (!queues_.SaveOffLineData()) return 0;  // the pending file stays for the next start
    WriteLogFile(queues_.Context(), kLogQueueBill, "a bill a crash interrupted was completed in the queues");
    removeFile(PendingPath());
    return added.empty() ? 0 : 1;
}

// The pending bill is added to the aside file and reported; should that
// fail, it stays where it is and is met again at the next start.
void TOffLineBill::putAside(const std::string& aWhy)
{
    WriteLogFile(queues_.Context(), kLogQueueBill, aWhy + "; the bill was not completed");
    const std::optional<std::string> bytes = ReadWholeFile(PendingPath());
    std::string error;
    if (bytes && AppendToFile(AsidePath(), *bytes, TFileAccess::OwnerOnly, &error)) {
        WriteLogFile(queues_.Context(), kLogQueueBill, std::string("the bill was set aside in ") + kPendingAsideFile);
        removeFile(PendingPath());
    } else {
        WriteLogFile(queues_.Context(), kLogQueueBill, std::string(kPendingAsideFile) + ": " + error);
    }
    queues_.Dialogs().ErrBox(kMsgPendingBillAside, true);
}

int TOffLineBill::Recover()
{
    if (const std::optional<std::string> bytes = ReadWholeFile(TakeBackPath()))
        takeBackFile(TakeBackPath(), SplitQueueFile(*bytes));
    const std::optional<std::string> bytes = ReadWholeFile(PendingPath());
    if (!bytes) return 0;
    const std::vector<std::string> file = SplitQueueFile(*bytes);
    if (file.empty()) {
        removeFile(PendingPath());
        return 0;
    }
    if (file.front() == kTakeBack) {
        takeBackFile(PendingPath(), file);
        return 0;
    }
    return completeFile(file);
}

}  // namespace pos
