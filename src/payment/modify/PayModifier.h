#pragma once
// The payment modification of a stored bill ("결제 조정"): the bill keeps
// its sale lines, and the tender it was paid with is replaced by the
// tenders taken again on the modification screen. The screens choose the
// bill and take the new tenders; the modifier checks the bill and records
// the change, keeping the card company and the stored rows in agreement by
// the void's order of work (the old approval is cancelled last, as a
// cancellation of this bill, and only a committed modification is reported
// done).

#include "core/Currency.h"
#include "payment/PayLines.h"
#include "payment/voiding/VoidBill.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos {

// A bill of the business date chosen for modification, as read back: one
// bill identity (date, outlet, POS, number) used for every row written and
// every approval asked for it.
struct TModifyBill {
    std::string saleDate, upjangCode, posNo, billNo;  // billNo "0000"
    Currency amount;                                  // paid net of change, above 0
    std::string eventNo, eventMemberNo;  // the group discount applied at sale; empty when none
    std::vector<TVoidPayment> payments;  // the stored payment rows (one tender; a cash change row besides)
};

enum class TModifyOutcome {
    Modified,   // committed: print, open the drawer, report
    Refused,    // nothing done (a check failed, or the cashier stopped)
    NotStored,  // a statement or the commit failed; nothing of the old tender was undone
    Unknown,    // the commit's answer was lost and nobody could be asked
};

struct TModifyResult {
    TModifyOutcome outcome = TModifyOutcome::Refused;
    std::string message;                 // for the cashier (empty when modified)
    std::vector<std::string> forPerson;  // approvals and receipts left standing
    std::int64_t selectKind = 0;         // a new account tender refused again: the screen selects it
    // Not stored, and the old tender's cancellation has gone out: the
    // modification can only be completed (running it again reuses the
    // cancellation; the next start completes it). The new approvals must
    // not be cancelled.
    bool unfinished = false;
};

class TPayModifier {
public:
    virtual ~TPayModifier() = default;
    // The bill aBillNo ("0000") of the business date, this outlet and POS,
    // checked for modification. nullopt when it is refused or cannot be
    // read; aMessage says why (empty when the failure was already said, as
    // off line).
    virtual std::optional<TModifyBill> Read(const std::string& aBillNo, std::string& aMessage) = 0;
    // Replaces the bill's payment with aNew: the tender lines of the
    // modification screen, approved there under this bill's identity and
    // adding up to aBill.amount exactly.
    virtual TModifyResult Run(const TModifyBill& aBill, const TPayLines& aNew) = 0;
};

}  // namespace pos
