#include "db/CommitOutcome.h"

#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbQuery.h"

namespace pos {
namespace {

// A question that loses its connection too is asked again after the
// terminal's reconnection, but not for ever: a line that keeps breaking
// leaves the outcome unknown, which is safe.
constexpr int kAskAttempts = 3;

// A server to ask: the connection as it stands, or one quiet attempt. At an
// outlet that may not sell off line a failed attempt holds the cashier in
// the reconnect question, so a server may answer after all.
bool reachServer(TfrmData& aData)
{
    if (!aData.Context().gbOffLine && aData.Connected()) return true;
    aData.ConnectDB(false, true);
    return !aData.Context().gbOffLine && aData.Connected();
}

}  // namespace

TCommitOutcome AskWhetherStored(TfrmData& aData, const TStoredUnitQuestion& aQuestion)
{
    for (int attempt = 0; attempt < kAskAttempts && reachServer(aData); ++attempt) {
        TDbQuery query(aData);
        query.SetSQL(aQuestion.key);
        for (std::size_t i = 0; i < aQuestion.params.size(); ++i) query.SetParam(static_cast<int>(i), aQuestion.params[i]);
        if (query.Open()) {
            const bool stored = !query.Eof() && query.AsInteger(0) > 0;
            WriteLogFile(aData.Context(), aQuestion.key,
                         stored ? "the answer to a commit was lost; the server holds the work"
                                : "the answer to a commit was lost; the server does not hold the work");
            return stored ? TCommitOutcome::Committed : TCommitOutcome::NotCommitted;
        }
        aData.ReadFailed(query.Error());
        if (query.Error().kind != TDbErrorKind::ConnectionLost) break;
    }
    WriteLogFile(aData.Context(), aQuestion.key,
                 "the answer to a commit was lost and no server could be asked: its outcome is unknown");
    return TCommitOutcome::Unknown;
}

TCommitOutcome CommitUnit(TfrmData& aData, TDbWork& aWork, const TStoredUnitQuestion& aQuestion)
{
    if (aWork.Commit()) return TCommitOutcome::Committed;
    if (!aWork.CommitAnswerLost()) return TCommitOutcome::NotCommitted;
    return AskWhetherStored(aData, aQuestion);
}

}  // namespace pos
