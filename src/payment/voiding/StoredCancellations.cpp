/*
 * Reads a stored bill's payments, card approvals and cash receipts, and sends their cancellations
 * through TApprovalChannels. It also builds the rows that record a cancellation and reverses the
 * extra rows written by account tenders. Each read runs one catalogue query on the bill's four key
 * values and, on error, fails the shared TDbWork and returns nothing. Before sending, the cancel
 * functions look in TApprovalJournal for this bill-void's own earlier entries. An answered one is
 * reused, and an unanswered one lets "already cancelled" or "no standing receipt" count as done.
 * SettleStoredCancellations then drops the bill's done entries.
 */
#include "payment/voiding/StoredCancellations.h"

#include "cards/CardRules.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "lookups/Lookups.h"
#include "payment/CardApprovals.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/voiding/VoidBill.h"

#include <charconv>

namespace pos {
namespace {

// The tax service's answer to the cancellation of a receipt it does not
// hold standing (never issued, or cancelled already).
constexpr const char* kCodeNoStandingReceipt = "7003";

// The magnitude in whole won via truncWon, so a reversal of -15000 and a sale of 15000 match the
// same journal amount.
std::int64_t wholeWon(Currency aAmount) { return aAmount.abs().truncWon(); }

// aKey4 must hold at least four values, bound as parameters 0 to 3. nullptr means the open failed,
// and the caller reads the query's Error.
TDbQuery* openForBill(TDbQuery& aQuery, const char* aKey, const std::vector<std::string>& aKey4)
{
    aQuery.SetSQL(aKey);
    for (int i = 0; i < 4; ++i) aQuery.SetParam(i, aKey4[static_cast<std::size_t>(i)]);
    return aQuery.Open() ? &aQuery : nullptr;
}

// This undo's own cancellation of an approval, kept in the journal from an
// earlier attempt that did not commit.
std::optional<TJournalEntry> journalledCard(const TApprovalJournal& aJournal, const TBillKey& aBill,
                                            const std::string& aAgreeNo)
{
    // A card cancellation is recognised by bill and original approval number only; the first match
    // wins.
    for (const TJournalEntry& e : aJournal.Entries())
        if (e.VoidOfBill && e.Kind == TJournalKind::Card && e.Bill == aBill && e.OrgAgreeNo == aAgreeNo) return e;
    return std::nullopt;
}

// This undo's own cancellations of a receipt, from earlier attempts that
// did not commit: answered (Done) or sent without an answer.
std::vector<TJournalEntry> journalledReceipt(const TApprovalJournal& aJournal, const TBillKey& aBill,
                                             const TStoredReceipt& aReceipt)
{
    // Matching uses only the identity as GetCreditCardNo gives it, the whole-won amount and the
    // bill. Two receipts of the same identity and amount on one bill therefore find the same
    // entries.
    const std::string identity = GetCreditCardNo(aReceipt.identity);
    std::vector<TJournalEntry> found;
    for (const TJournalEntry& e : aJournal.Entries())
        if (e.VoidOfBill && e.Kind == TJournalKind::Cash && e.Bill == aBill && e.Identity == identity &&
            e.Amount == wholeWon(aReceipt.amount))
            found.push_back(e);
    return found;
}

}  // namespace

// from_chars stops at the first non-digit and leaves n untouched on no digits or overflow: "0012"
// gives 12, "" gives 0.
std::int64_t BillNumberOf(const std::string& aBillNo)
{
    std::int64_t n = 0;
    std::from_chars(aBillNo.data(), aBillNo.data() + aBillNo.size(), n);
    return n;
}

// Each row becomes a TVoidPayment from columns 0, 4, 1, 2, 3, then 5 to 11, an order that must
// match the struct's members.
std::optional<std::vector<TVoidPayment>> ReadStoredPayments(TfrmData& aData, const std::vector<std::string>& aKey,
                                                            TDbWork& aWork)
{
    TDbQuery pays(aData);
    // On failure the work is failed and no list is returned, so nothing proceeds on a partial
    // read.
    if (!openForBill(pays, "ICI020-ReadVoidPayData", aKey)) {
        aWork.Fail(pays.Error());
        return std::nullopt;
    }
    std::vector<TVoidPayment> found;
    for (; !pays.Eof(); pays.Next()) {
        found.push_back({pays.AsString(0), static_cast<int>(pays.AsInteger(4)), pays.AsCurrency(1), pays.AsString(2),
                         pays.AsString(3), pays.AsString(5), pays.AsString(6), pays.AsString(7), pays.AsString(8),
                         pays.AsString(9), pays.AsString(10), pays.AsString(11)});
    }
    return found;
}

std::optional<std::vector<TStoredCard>> ReadStoredCards(TfrmData& aData, const std::vector<std::string>& aKey,
                                                        TDbWork& aWork)
{
    TDbQuery cards(aData);
    if (!openForBill(cards, "ICI020-ReadVoidCards", aKey)) {
        aWork.Fail(cards.Error());
        return std::nullopt;
    }
    std::vector<TStoredCard> found;
    for (; !cards.Eof(); cards.Next()) {
        found.push_back({static_cast<int>(cards.AsInteger(0)), cards.AsString(1), cards.AsString(2),
                         cards.AsString(3), cards.AsCurrency(4)});
    }
    return found;
}

std::optional<std::vector<TStoredReceipt>> ReadStoredReceipts(TfrmData& aData, const std::vector<std::string>& aKey,
                                                              TDbWork& aWork)
{
    TDbQuery receipts(aData);
    if (!openForBill(receipts, "ICI020-ReadVoidCashReceipts", aKey)) {
        aWork.Fail(receipts.Error());
        return std::nullopt;
    }
    std::vector<TStoredReceipt> found;
    for (; !receipts.Eof(); receipts.Next()) {
        // A receipt counts as individual unless column 1 is exactly "N"; empty or other values
        // count as individual.
        found.push_back({static_cast<int>(receipts.AsInteger(0)), receipts.AsString(1) != "N", receipts.AsString(2),
                         receipts.AsCurrency(3), receipts.AsString(4)});
    }
    return found;
}

TStoredCardCancel CancelStoredCard(TApprovalChannels& aChannels, TApprovalJournal& aJournal, const TBillKey& aBill,
                                   const std::string& aToday, const TStoredCard& aCard, const std::string& aTerminalId)
{
    TStoredCardCancel result;
    std::optional<TJournalEntry> earlier = journalledCard(aJournal, aBill, aCard.agreeNo);
    // A done cancellation is reused without sending; only its approval number and date are filled
    // in.
    if (earlier && earlier->State == TJournalState::Done) {
        // Cancelled by this undo before its rows could be stored: not again.
        result.cancelled = true;
        result.agreeNo = earlier->AgreeNo;
        result.agreeDate = earlier->AgreeDate;
        return result;
    }
    TCardApprovalRequest r;
    // Approve false makes this a cancellation, tagged as a bill void so the journal entry can be
    // found again.
    r.Approve = false;
    r.VoidOfBill = true;
    r.Today = aToday;
    r.SaleDate = aBill.SaleDate;
    r.UpjangCode = aBill.UpjangCode;
    r.PosNo = aBill.PosNo;
    r.BillNo = aBill.BillNo;
    r.CardData = aCard.cardData;
    r.KeyIn = true;
    r.Amount = wholeWon(aCard.amount);
    // A non-numeric instalment text becomes 0.
    r.HalbuMonth = std::atoll(aCard.halbu.c_str());
    r.OrgAgreeNo = aCard.agreeNo;
    r.TerminalID = aTerminalId;
    const TCardApprovalResult answer = aChannels.ApproveCard(r);
    if (answer.Outcome == TCardOutcome::Approved) {
        result.cancelled = true;
        result.agreeNo = answer.AgreeNo;
        result.agreeDate = answer.AgreeDate;
        result.compCode = answer.CompCode;
        result.compName = answer.CompName;
        result.issueCode = answer.IssueCode;
        result.issueName = answer.IssueName;
        result.joinNo = answer.JoinNo;
        return result;
    }
    // "Already cancelled" is this undo's own cancellation only when an
    // earlier attempt of it went out without a proper answer.
    if (earlier && answer.ErrCode == kCodeAlreadyCancelled) {
        TJournalEntry done = *earlier;
        done.State = TJournalState::Done;
        // The answer carries no approval number here, so the entry and the result name the
        // original approval.
        done.AgreeNo = aCard.agreeNo;
        aJournal.Replace(done);
        result.cancelled = true;
        result.agreeNo = aCard.agreeNo;
        return result;
    }
    // refused separates a card company refusal from an answer that never came; the caller offers a
    // cash refund only for the former.
    result.errCode = answer.ErrCode;
    result.message = answer.Message;
    result.refused = answer.Outcome == TCardOutcome::Refused;
    return result;
}

std::vector<std::string> CancellationCardRow(const std::vector<std::string>& aKey, const TStoredCard& aCard,
                                             const TStoredCardCancel& aCancel, const std::string& aCashier,
                                             const std::string& aIp)
{
    std::vector<std::string> p = aKey;
    // The bill key followed by 14 values in the order the cancellation row statement binds them,
    // 18 parameters in all.
    p.insert(p.end(), {std::to_string(aCard.cardSeq), aCard.amount.toText(), aCard.cardData, aCard.halbu,
                       aCancel.agreeNo, aCard.agreeNo, aCancel.compCode, aCancel.compName, aCancel.issueCode,
                       aCancel.issueName, aCancel.joinNo, aCancel.agreeDate, aCashier, aIp});
    return p;
}

// A receipt cancellation is asked for until it is answered, or until the
// cashier gives up. The service knows no standing receipt once it is
// cancelled: after a cancellation of this undo that went out unanswered,
// "no such receipt" is that cancellation.
TStoredReceiptCancel CancelStoredReceipt(TApprovalChannels& aChannels, TApprovalJournal& aJournal,
                                         TVoidQuestions& aQuestions, const TBillKey& aBill,
                                         const TStoredReceipt& aReceipt, const std::string& aTerminalId)
{
    TStoredReceiptCancel result;
    std::vector<TJournalEntry> unanswered;
    // The first done entry is reused; every other entry is kept as an unanswered attempt.
    for (const TJournalEntry& e : journalledReceipt(aJournal, aBill, aReceipt)) {
        if (e.State != TJournalState::Done) {
            unanswered.push_back(e);
        } else if (!result.cancelled) {
            result = {true, e.AgreeNo, e.AgreeDate, {}};
        }
    }
    if (result.cancelled) return result;
    TCashApprovalRequest r;
    r.Approve = false;
    r.VoidOfBill = true;
    r.SaleDate = aBill.SaleDate;
    r.UpjangCode = aBill.UpjangCode;
    r.PosNo = aBill.PosNo;
    r.BillNo = aBill.BillNo;
    r.Individual = aReceipt.individual;
    r.Identity = aReceipt.identity;
    r.Amount = wholeWon(aReceipt.amount);
    r.TerminalID = aTerminalId;
    const TVoidCashReceipt shown{aReceipt.cashSeq, aReceipt.agreeNo, MaskForLog(aReceipt.identity), aReceipt.amount};
    // Repeats the same request for as long as aQuestions says to try again.
    for (;;) {
        const TCashApprovalResult answer = aChannels.ApproveCash(r);
        if (answer.Outcome == TCardOutcome::Approved) {
            // Cancelled now, so none of the unanswered attempts was.
            for (const TJournalEntry& e : unanswered) aJournal.Remove(e.Id);
            return {true, answer.AgreeNo, answer.AgreeDate, {}};
        }
        if (!unanswered.empty() &&
            (answer.ErrCode == kCodeNoStandingReceipt || answer.ErrCode == kCodeAlreadyCancelled)) {
            // One attempt went through: kept as this undo's until it is stored.
            TJournalEntry done = unanswered.back();
            unanswered.pop_back();
            for (const TJournalEntry& e : unanswered) aJournal.Remove(e.Id);
            done.State = TJournalState::Done;
            done.AgreeNo = aReceipt.agreeNo;
            aJournal.Replace(done);
            return {true, aReceipt.agreeNo, {}, {}};
        }
        // An attempt that was journalled but unanswered joins the list, so a retry can resolve it.
        // If one times out with entry 42 and the retry gets "7003", entry 42 becomes done.
        if (answer.JournalId != 0)
            for (const TJournalEntry& e : aJournal.Entries())
                if (e.Id == answer.JournalId) unanswered.push_back(e);
        if (aQuestions.RetryCashReceiptCancel(shown, answer.ErrCode, answer.Message)) continue;
        // Giving up leaves the unanswered entries in the journal and reports the last error code.
        return {false, {}, {}, answer.ErrCode};
    }
}

// Only done entries of this bill's void go; unanswered ones stay for a later attempt to match.
void SettleStoredCancellations(TApprovalJournal& aJournal, const TBillKey& aBill)
{
    for (const TJournalEntry& e : aJournal.Entries())
        if (e.VoidOfBill && e.Bill == aBill && e.State == TJournalState::Done) aJournal.Remove(e.Id);
}

bool ExecStatement(TfrmData& aData, const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork)
{
    TDbQuery query(aData);
    query.SetSQL(aKey);
    // Parameters are bound positionally, in vector order.
    for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
    if (query.ExecSQL()) return true;
    aWork.Fail(query.Error());
    return false;
}

bool ReverseAccountRows(const TTerminalContext& aContext, TfrmData& aData, TLookups& aLookups,
                        const std::vector<std::string>& aKey, const std::string& aRoomDate,
                        const std::string& aCashier, const TVoidPayment& aPayment, TDbWork& aWork,
                        std::int64_t& aSelectKind)
{
    const std::int64_t code = std::atoll(aPayment.payCode.c_str());
    // Every reversal row is written with the negated payment amount.
    const std::string minus = (-aPayment.amount).toText();
    if (code == aContext.giPayLocker) {
        std::vector<std::string> p = aKey;
        p.insert(p.end(), {"N", minus, aPayment.detail3, aPayment.detail4, aCashier, aContext.gsIP, "1"});
        return ExecStatement(aData, "ICI010-SavePayData-Locker", p, aWork);
    }
    if (code == aContext.giPayGiftCard) {
        std::vector<std::string> p = aKey;
        p.insert(p.end(), {"N", std::to_string(aPayment.seq), aPayment.detail1, CopyStr(aPayment.detail1, 1, 3), minus,
                           aCashier, aContext.gsIP});
        return ExecStatement(aData, "ICI010-SavePayData-GiftCard-1", p, aWork);
    }
    // Any other tender wrote no extra rows, so there is nothing to reverse.
    if (code != aContext.giPayRoom) return true;
    const std::string& hotel = aPayment.detail5;
    const std::string& rsv = aPayment.detail6;
    const std::int64_t manage = std::atoll(aPayment.detail7.c_str());
    TDbQuery last(aData);
    last.SetSQL("ICI010-SavePayData-Room-1");
    last.SetParam(0, hotel);
    last.SetParam(1, rsv);
    last.SetParam(2, std::to_string(manage));
    last.SetParam(3, aRoomDate);
    if (!last.Open()) {
        aWork.Fail(last.Error());
        return false;
    }
    // The next sequence for the folio entry is the last one plus 1, or 1 when none exists: a last
    // of 3 gives 4.
    const std::int64_t seq = (last.Eof() ? 0 : last.AsInteger(0)) + 1;
    // Closed before the insert runs on the same connection.
    last.Close();
    if (!ExecStatement(aData, "ICI010-SavePayData-Room-2",
                       {hotel, rsv, std::to_string(manage), aRoomDate, std::to_string(seq), aKey[1], aKey[2], aKey[3],
                        minus, aCashier, aContext.gsIP},
                       aWork))
        return false;
    // If the room module refuses, the work is failed with an Other error, and aSelectKind names
    // the room tender.
    if (aLookups.CallRoomModule(aRoomDate, hotel, rsv, manage, seq)) return true;
    aWork.Fail({TDbErrorKind::Other, "IZD000-CallRoomModule", {}, "room transfer refused"});
    aSelectKind = aContext.giPayRoom;
    return false;
}

}  // namespace pos
