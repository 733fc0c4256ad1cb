#pragma once
// The void of a stored bill, as plain logic: the bill's lines and payments
// read back from the server, and the void itself in one order of work that
// keeps the card company and the stored rows in agreement:
//
//   1. refused during a pre-sale and after the day's or the POS's close;
//      the account tenders given back are asked again (the guest still in
//      the house, the locker's round not settled, the contract and the
//      credit customer still valid) before anything is undone;
//   2. one transaction, owned here: the bill's payment rows and the chosen
//      lines are locked and counted again inside it, so of two terminals
//      voiding one bill at once the second finds it voided and stops;
//   3. every row that needs no answer from the card company (the reversal
//      payment rows of cash, accounts, vouchers, a partial void's cash
//      refund, with the accounts' own reversal rows as the sale wrote them;
//      the remainder rows of lines voided for less than stored; EasyCheck
//      slips once the cashier says they were cancelled on the check
//      terminal);
//   4. the cash receipts, one by one (journalled and recorded as the
//      cards are; one that keeps failing may be left for a person), then
//      the card approvals, one by one: each cancellation is journalled
//      before it goes out as a cancellation OF THE VOIDED BILL (its date,
//      outlet, POS and number; TJournalEntry::VoidOfBill), and its answer
//      is written as the bill's cancellation row and reversal payment row;
//   5. the void marks on the lines;
//   6. the commit through CommitUnit; only a committed void is reported
//      done, and only then may the caller print and open the drawer; the
//      sign pad's images of the bill go here, once the void is stored.
//
// A cancellation whose void does not commit stays in the journal: running
// the void again reuses it (nothing is sent twice), and the leftover
// settling never reverses it (it lists it as "VOID 미완료"). "8433" (already
// cancelled) counts as cancelled only when this void's own earlier
// cancellation of that approval went out without a proper answer.

#include "core/Currency.h"
#include "db/CommitOutcome.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/voiding/StoredCancellations.h"

#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class TfrmData;
class TApprovalChannels;
class TApprovalJournal;
class TLookups;
struct TVoidChoice;

struct TVoidLine {
    int seq = 0;          // the line's sequence in the stored bill
    Currency amount;      // its stored amount (after discount)
    Currency voidAmount;  // what the void gives back for it: the stored
                          // amount, or less after a unit-price correction
    bool Corrected() const { return voidAmount != amount; }
};

struct TVoidPayment {
    std::string payCode;
    int seq = 0;  // a card's payment sequence is its approval's card sequence
    Currency amount;
    std::string detail1, detail2, detail3;
    // The account tenders' own fields: room detail5..detail9 (hotel, stay,
    // folio, charge sequence, room number), locker detail3/detail4 (locker
    // number, round).
    std::string detail4, detail5, detail6, detail7, detail8, detail9;
};

// A stored bill as the void reads it: its lines still voidable (all, or the
// chosen ones) and its payments.
struct TStoredVoidBill {
    std::string saleDate, upjangCode, posNo, billNo;
    std::vector<TVoidLine> lines;
    std::vector<TVoidPayment> payments;
    Currency LinesTotal() const;
};

// What the void gives back: every payment of a whole void; for a partial
// void the payments the cashier keeps in the lists and the cash refunded
// for the rest. Their sum must equal the voided lines' total.
struct TVoidPlan {
    std::vector<std::size_t> payments;  // indexes into TStoredVoidBill::payments
    Currency cashRefund;
};
TVoidPlan WholeVoidPlan(const TStoredVoidBill& aBill);

// The card approval a void cancels, as the void shows it to the cashier.
struct TVoidCard {
    int cardSeq = 0;
    std::string agreeNo, maskedCardNo;
    Currency amount;
};

// A cash receipt of the bill that the void cancels, as the void shows it.
struct TVoidCashReceipt {
    int cashSeq = 0;  // its cash payment's sequence
    std::string agreeNo, maskedIdentity;
    Currency amount;  // the approved amount
};

// The cashier's answers the void needs on the way.
class TVoidQuestions {
public:
    virtual ~TVoidQuestions() = default;
    // A card cancellation was refused: Yes refunds its amount in cash (the
    // approval is then listed for a person), No stops the void.
    virtual bool RefundFailedCardAsCash(const TVoidCard& aCard, const std::string& aCode,
                                        const std::string& aMessage) = 0;
    // An EasyCheck slip is cancelled on its own terminal, which this one
    // cannot reach: the cashier confirms that it was done.
    virtual bool EasyCheckCancelled(const TVoidPayment& aPayment) = 0;
    // A cash-receipt cancellation failed (refused, or its answer lost): Yes
    // tries again; No stops trying: the void goes on (the cash is given
    // back all the same) and the receipt is listed for a person to cancel.
    virtual bool RetryCashReceiptCancel(const TVoidCashReceipt& aReceipt, const std::string& aCode,
                                        const std::string& aMessage) = 0;
};

enum class TVoidOutcome {
    Voided,       // committed; print, open the drawer, report
    Refused,      // nothing done (a check failed, or the cashier stopped)
    NotStored,    // a statement or the commit failed; cancellations made are journalled
    Unknown,      // the commit's answer was lost and nobody could be asked
};

struct TVoidResult {
    TVoidOutcome outcome = TVoidOutcome::Refused;
    std::string message;                // for the cashier (empty when voided)
    std::vector<std::string> forPerson;  // approvals and receipts left standing
    std::int64_t selectKind = 0;         // an account tender refused again: the screen selects it
    // Another POS's bill was voided through this POS's current bill number
    // (its transfer rows): the sale screen takes the next number.
    bool currentBillUsed = false;
};

// Texts.
inline constexpr const char* kMsgVoidDone = "VOID를 정상적으로 처리했습니다.";
inline constexpr const char* kMsgVoidFailed = "VOID를 처리하지 못했습니다.";
inline constexpr const char* kMsgVoidPreSale = "예약판매 중에는 VOID를 할 수 없습니다.";
inline constexpr const char* kMsgVoidClosed = "마감된 영업일 또는 POS의 전표는 VOID 할 수 없습니다.";
inline constexpr const char* kMsgVoidTaken = "이미 VOID(전체 또는 부분) 되었거나 다른 POS에서 VOID 중인 전표입니다.";
inline constexpr const char* kMsgVoidModified = "결제 조정한 전표는 VOID 할 수 없습니다.";
inline constexpr const char* kMsgVoidUnbalanced = "VOID 할 금액과 환불할 결제 금액이 같지 않습니다.";
inline constexpr const char* kMsgVoidAmount =
    "VOID 적용 금액은 0보다 크고 판매 금액(할인 후) 이하여야 합니다.";
inline constexpr const char* kMsgVoidReadFailed = "전표의 결제 내역을 읽지 못했습니다.";
inline constexpr const char* kMsgVoidUnknown =
    "VOID 저장 결과를 확인하지 못했습니다.\r서버가 연결되면 전표를 다시 확인하십시오.";

class TVoidEngine {
public:
    // aLookups asks the hotel, the golf front, the group contracts and the
    // house credit again before anything is undone.
    TVoidEngine(TTerminalContext& aContext, TfrmData& aData, TLookups& aLookups, TApprovalChannels& aChannels,
                TApprovalJournal& aJournal, TVoidQuestions& aQuestions, std::string aTerminalId);

    // The bill aPosNo/aBillNo of the business date and this outlet: its
    // lines still voidable (aSeqs chosen, or all when empty) and its
    // payments. nullopt when it cannot be read (aMessage says why): a void
    // never goes on from lists read in part.
    std::optional<TStoredVoidBill> Read(const std::string& aPosNo, const std::string& aBillNo,
                                        const std::vector<int>& aSeqs, std::string& aMessage);
    // The bill and lines the cashier chose, each line voided for its chosen
    // amount: refused (nullopt, aMessage) when an amount is not above 0 or
    // above the line's stored amount.
    std::optional<TStoredVoidBill> Read(const TVoidChoice& aChoice, std::string& aMessage);

    TVoidResult Run(const TStoredVoidBill& aBill, const TVoidPlan& aPlan, const std::string& aRemarks = {});

private:
    std::vector<std::string> key(const TStoredVoidBill& aBill) const;
    TBillKey billKey(const TStoredVoidBill& aBill) const;
    std::int64_t recheckAccounts(const TStoredVoidBill& aBill, const TVoidPlan& aPlan);
    bool writeCorrections(const TStoredVoidBill& aBill, TDbWork& aWork);
    bool writeAccountRows(const TStoredVoidBill& aBill, const TVoidPayment& aPayment, TDbWork& aWork,
                          TVoidResult& aResult);
    bool exec(const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork);
    bool lockAndCheck(const TStoredVoidBill& aBill, TDbWork& aWork, TVoidResult& aResult);
    bool writePayment(const TStoredVoidBill& aBill, const std::string& aPayCode, Currency aAmount,
                      const std::string& aDetail1, const std::string& aDetail2, const std::string& aRemarks,
                      TDbWork& aWork);
    bool cancelCard(const TStoredVoidBill& aBill, const TVoidPayment& aPayment, const TStoredCard& aCard,
                    TDbWork& aWork, TVoidResult& aResult);
    bool cancelReceipt(const TStoredVoidBill& aBill, const TStoredReceipt& aReceipt, TDbWork& aWork,
                       TVoidResult& aResult);
    std::string cashier(const TStoredVoidBill& aBill) const;
    bool otherPos(const TStoredVoidBill& aBill) const;
    bool moveVoidedTotal(const TStoredVoidBill& aBill, TDbWork& aWork);

    TTerminalContext& ctx_;
    TfrmData& data_;
    TLookups& lookups_;
    TApprovalChannels& channels_;
    TApprovalJournal& journal_;
    TVoidQuestions& questions_;
    std::string terminalId_;
};

// The chosen line sequences as one array parameter ("{3,5}").
std::string SeqArray(const std::vector<TVoidLine>& aLines);

}  // namespace pos
