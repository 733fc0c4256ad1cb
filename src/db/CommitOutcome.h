#pragma once
// A commit whose answer never arrived has an unknown outcome: COMMIT went
// out, the connection broke before its answer came back, and the server may
// have stored the unit of work or not. Only the server can tell, so every
// unit that writes money (a bill, a cash receipt issued afterwards, a close,
// a void, a payment modification) keeps one rule:
//
//   1. COMMIT answered: that answer decides (a refusal, or a transaction the
//      server had rolled back, stored nothing).
//   2. The answer was lost: before anything else, once a server answers, ask
//      it whether the unit exists, and go on from what it says. "Once a
//      server answers": the lost connection has gone the terminal's usual
//      way (an outlet that may not sell off line held the cashier until the
//      server was back); a terminal that went off line makes one quiet
//      attempt to reach a server now. The question is a counting statement
//      over the unit's own key (a bill's date, outlet, POS and number; a
//      receipt's bill and approval number), so it finds the unit whoever
//      asks and whenever: more than 0 is stored.
//   3. No server answers: the outcome stays unknown. The caller must then
//      neither undo what the unit charged (card approvals, receipts) nor use
//      its number for another unit, and must keep the unit where a later
//      answer settles it: the settlement queues the bill (the upload meets a
//      stored copy under its key and does not store it twice), a receipt's
//      approval stays in the approval journal (settled against the server
//      when selling starts).
//
// Never retry a money write under a new number without that answer.
//
// Use: begin the unit with a TDbWork that owns its transaction, write, then
// CommitUnit(data, work, question) instead of work.Commit().

#include "db/DbWork.h"

#include <string>
#include <vector>

namespace pos {

class TfrmData;

enum class TCommitOutcome {
    Committed,     // COMMIT answered COMMIT, or the server holds the unit
    NotCommitted,  // the server refused the commit, or says it does not hold the unit
    Unknown,       // the answer was lost and no server could be asked
};

// How to ask whether a unit is stored: a catalogue statement over the
// unit's own key whose first column counts what it finds.
struct TStoredUnitQuestion {
    std::string key;
    std::vector<std::string> params;  // P0 .. Pn
};

// Commits aWork, which must own its transaction, under the rule above.
// aWork.CommitAnswerLost() tells afterwards whether the server was asked.
TCommitOutcome CommitUnit(TfrmData& aData, TDbWork& aWork, const TStoredUnitQuestion& aQuestion);

// Steps 2 and 3 alone, for a commit whose answer was lost. Runs outside any
// transaction; the answer and an unknown outcome are written to the day log
// under the question's key.
TCommitOutcome AskWhetherStored(TfrmData& aData, const TStoredUnitQuestion& aQuestion);

}  // namespace pos
