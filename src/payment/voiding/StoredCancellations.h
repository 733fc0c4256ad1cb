#pragma once
// The cancellation at the card company of a stored bill's card approval or
// cash receipt, as every undo of a stored payment sends it (the void, the
// payment modification): read under the bill's lock, journalled before it
// goes out as a cancellation OF THAT BILL (TJournalEntry::VoidOfBill), and
// an answered cancellation of an earlier attempt that did not commit reused
// instead of sent again. "8433" (already cancelled), and for a receipt
// "7003" (no standing receipt), count as cancelled only when an earlier
// attempt of the same undo went out without a proper answer.

#include "core/Currency.h"
#include "payment/approval/ApprovalJournal.h"

#include <optional>
#include <string>
#include <vector>

namespace pos {

class TfrmData;
class TLookups;
struct TTerminalContext;
class TDbWork;
class TApprovalChannels;
class TVoidQuestions;
struct TVoidPayment;

// A standing card approval of a bill, with the card data its cancellation
// sends (number "=" expiry; the number is whole only here).
struct TStoredCard {
    int cardSeq = 0;
    std::string agreeNo, cardData, halbu;
    Currency amount;
};

// A standing cash receipt of a bill.
struct TStoredReceipt {
    int cashSeq = 0;  // its cash payment's sequence
    bool individual = true;
    std::string identity;
    Currency amount;  // the approved amount
    std::string agreeNo;
};

// The stored payments of the bill aKey (date, outlet, POS, number "0000"),
// as a void or a payment modification reads them ("ICI020-ReadVoidPayData").
// nullopt (aWork failed) when the read fails: nothing goes on from a list
// read in part.
std::optional<std::vector<TVoidPayment>> ReadStoredPayments(TfrmData& aData, const std::vector<std::string>& aKey,
                                                            TDbWork& aWork);

// The standing approvals and receipts of the bill aKey (date, outlet, POS,
// number "0000"), read inside the undo's transaction once the bill's payment
// rows are locked. nullopt (aWork failed) when the read fails.
std::optional<std::vector<TStoredCard>> ReadStoredCards(TfrmData& aData, const std::vector<std::string>& aKey,
                                                        TDbWork& aWork);
std::optional<std::vector<TStoredReceipt>> ReadStoredReceipts(TfrmData& aData, const std::vector<std::string>& aKey,
                                                              TDbWork& aWork);

struct TStoredCardCancel {
    bool cancelled = false;
    // Cancelled: the cancellation's answer (approval number and date, card
    // company, issuer, merchant number; only the approval number when an
    // earlier attempt is reused).
    std::string agreeNo, agreeDate, compCode, compName, issueCode, issueName, joinNo;
    // Not cancelled: why, and whether the card company refused it (else
    // its answer was lost).
    std::string errCode, message;
    bool refused = false;
};

// Cancels aCard of the bill aBill keyed in (card number and expiry: a
// track is never stored), or reuses this undo's own earlier cancellation.
TStoredCardCancel CancelStoredCard(TApprovalChannels& aChannels, TApprovalJournal& aJournal, const TBillKey& aBill,
                                   const std::string& aToday, const TStoredCard& aCard, const std::string& aTerminalId);

// The parameters of the bill's cancellation row of aCard ("ICI020-ExecVoid-Card":
// card_yn '*', agree_yn 'N', naming the cancelled approval).
std::vector<std::string> CancellationCardRow(const std::vector<std::string>& aKey, const TStoredCard& aCard,
                                             const TStoredCardCancel& aCancel, const std::string& aCashier,
                                             const std::string& aIp);

struct TStoredReceiptCancel {
    bool cancelled = false;  // else the cashier gave up: the receipt stands
    std::string agreeNo, agreeDate;
    std::string errCode;  // of the last failure when given up
};

// Cancels aReceipt of the bill aBill, asking aQuestions after each failure
// whether to try again; or reuses this undo's own earlier cancellation.
TStoredReceiptCancel CancelStoredReceipt(TApprovalChannels& aChannels, TApprovalJournal& aJournal,
                                         TVoidQuestions& aQuestions, const TBillKey& aBill,
                                         const TStoredReceipt& aReceipt, const std::string& aTerminalId);

// The stored undo holds its cancellations: the done cancellation entries of
// the bill go.
void SettleStoredCancellations(TApprovalJournal& aJournal, const TBillKey& aBill);

// Runs one catalogue statement inside aWork; a failure fails the work.
bool ExecStatement(TfrmData& aData, const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork);

// The rows an account tender wrote besides its payment row, reversed as the
// sale wrote them: the room charge (moved on to the folio that pays, as the
// charge was, booked under aRoomDate; a transfer the hotel refuses fails the
// work and names the room tender in aSelectKind), the locker charge with its
// charge kind, the voucher taken. A prepaid credit's balance is booked back
// by the server from the payment row itself. aKey: the bill's date, outlet,
// POS and number; aCashier: who undoes it.
bool ReverseAccountRows(const TTerminalContext& aContext, TfrmData& aData, TLookups& aLookups,
                        const std::vector<std::string>& aKey, const std::string& aRoomDate,
                        const std::string& aCashier, const TVoidPayment& aPayment, TDbWork& aWork,
                        std::int64_t& aSelectKind);

// The bill's number as the approvals carry it ("0012" -> 12).
std::int64_t BillNumberOf(const std::string& aBillNo);

}  // namespace pos
