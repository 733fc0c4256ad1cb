/*
 * Carries one card or cash-receipt approval through the driver, falling back to the card client
 * for cards, and keeps the approval journal in step with each answer. ApproveCard and ApproveCash
 * first look for a done journal entry that the request would undo. Without one, they add a pending
 * entry before anything is sent, so a failed journal write stops the request. After the answer,
 * settle removes the pending entry, completes it or marks it uncertain; a matched undone entry is
 * removed only on approval. ReverseCard and ReverseCash build the opposite request from a done
 * entry and run it back through ApproveCard or ApproveCash, which is also how otherAmountApproved
 * cancels a card approval of the wrong amount.
 */
#include "payment/approval/ApprovalChannels.h"

#include "cards/CardRules.h"
#include "core/Currency.h"
#include "core/DateHelpers.h"
#include "core/IdentityNumbers.h"
#include "core/TextHelpers.h"
#include "payment/CardApprovals.h"
#include "payment/approval/ApprovalDriverApi.h"

#include <algorithm>

namespace pos {
namespace {

// A request refused here, before anything is sent.
template <class Result>
Result refusal(const char* aCode, const char* aMessage)
{
    // Outcome keeps the result's default, Refused for both result types, and JournalId stays 0, so
    // the caller sees a refusal with no journal entry behind it.
    Result r;
    r.ErrCode = aCode;
    r.Message = aMessage;
    return r;
}

// Both request types carry SaleDate, UpjangCode, PosNo and BillNo, so one template serves both;
// the journal compares bills by this key.
template <typename Request>
TBillKey billOf(const Request& aRequest)
{
    return TBillKey{aRequest.SaleDate, aRequest.UpjangCode, aRequest.PosNo, aRequest.BillNo};
}

// An unapproved driver answer is a refusal unless its code is POS_APPROVAL_UNCERTAIN_CODE, in
// which case the card may stand charged and the outcome is uncertain.
TCardOutcome driverRefusal(const std::string& aCode)
{
    return aCode == POS_APPROVAL_UNCERTAIN_CODE ? TCardOutcome::Uncertain : TCardOutcome::Refused;
}

// Builds the entry journalled before a card request is sent; Add gives it its Id and settle gives
// it its final state. Only the card number and expiry are taken from the card data, never the
// track itself.
TJournalEntry cardEntry(const TCardApprovalRequest& aRequest)
{
    const TCardNumber card = CardNumberOf(aRequest.CardData);
    TJournalEntry e;
    e.Kind = TJournalKind::Card;
    e.Approve = aRequest.Approve;
    // Only a cancellation is marked as a void's; a request with VoidOfBill set that approves is
    // journalled as an ordinary approval.
    e.VoidOfBill = aRequest.VoidOfBill && !aRequest.Approve;
    e.Time = GetSysTimeStamp();
    e.Bill = billOf(aRequest);
    e.Amount = aRequest.Amount;
    e.HalbuMonth = aRequest.HalbuMonth;
    e.CardNo = card.CardNo;
    e.ValidThru = card.ValidThru;
    e.KeyIn = aRequest.KeyIn;
    // Trimmed to match undoneBy, which trims the request's OrgAgreeNo in the same way before
    // comparing.
    e.OrgAgreeNo = TrimCopy(aRequest.OrgAgreeNo);
    e.TerminalID = aRequest.TerminalID;
    e.Masked = MaskForLog(card.CardNo);
    return e;
}

// Same role as cardEntry for a cash receipt, with the identity in place of card number and expiry,
// and no instalment or key-in data.
TJournalEntry cashEntry(const TCashApprovalRequest& aRequest)
{
    TJournalEntry e;
    e.Kind = TJournalKind::Cash;
    e.Approve = aRequest.Approve;
    e.VoidOfBill = aRequest.VoidOfBill && !aRequest.Approve;
    e.Time = GetSysTimeStamp();
    e.Bill = billOf(aRequest);
    e.Amount = aRequest.Amount;
    e.Individual = aRequest.Individual;
    // A receipt asked for with a card swipe keeps the card number, never
    // the track.
    e.Identity = GetCreditCardNo(aRequest.Identity);
    // When Identity parses as a card track, CardNo is filled as well; otherwise CardNo stays
    // empty.
    if (ParseCreditTrack(aRequest.Identity)) e.CardNo = e.Identity;
    e.TerminalID = aRequest.TerminalID;
    e.Masked = MaskForLog(e.Identity);
    return e;
}

// The code stored in the entry's Channel field. None maps to an empty string, but askCard always
// reports Driver or CardServer.
const char* channelCode(TApprovalChannel aChannel)
{
    switch (aChannel) {
    case TApprovalChannel::Driver: return "DRV";
    case TApprovalChannel::CardServer: return "SRV";
    case TApprovalChannel::None: break;
    }
    return "";
}

// True when a is a done entry other than b itself with the same kind, direction, card number,
// identity, approval number and amount. Bill and time are not compared, so an equal approval
// number on another bill still counts as the same transaction.
bool sameTransaction(const TJournalEntry& a, const TJournalEntry& b)
{
    return a.Id != b.Id && a.State == TJournalState::Done && a.Kind == b.Kind && a.Approve == b.Approve &&
           a.CardNo == b.CardNo && a.Identity == b.Identity && a.AgreeNo == b.AgreeNo && a.Amount == b.Amount;
}

}  // namespace

// A track that parses gives its own number and expiry. Otherwise sentinels are stripped and the
// text is read as keyed-in "number=expiry". For example, "…=2512" gives ValidThru "2512"; with no
// '=' the expiry is empty. substr takes at most four characters after '=', so a shorter tail gives
// a shorter expiry.
TCardNumber CardNumberOf(std::string_view aCardData)
{
    if (const std::optional<TCreditTrack> track = ParseCreditTrack(aCardData)) return {track->CardNo, track->ValidThru};
    const std::string text = StripSentinels(aCardData);
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return {GetCreditCardNo(text), {}};
    return {GetCreditCardNo(text), text.substr(equals + 1, 4)};
}

// Keeps references only: the driver, card client and journal must outlive this object.
TApprovalChannels::TApprovalChannels(TApprovalDriver& aDriver, TZoCard& aCardClient, TApprovalJournal& aJournal)
    : driver_(aDriver), cardClient_(aCardClient), journal_(aJournal)
{
}

// Searches newest first for the done card entry this request would undo: same card number and
// amount, opposite direction. An approval undoes a refund on the same bill only when it names no
// original approval number. A cancellation undoes the approval whose AgreeNo equals its trimmed
// OrgAgreeNo; for example, a 10,000 cancellation with OrgAgreeNo " 123 " matches the latest done
// 10,000 approval of that card with AgreeNo "123".
std::optional<TJournalEntry> TApprovalChannels::undoneBy(const TCardApprovalRequest& aRequest) const
{
    const std::string cardNo = CardNumberOf(aRequest.CardData).CardNo;
    const std::string orgAgreeNo = TrimCopy(aRequest.OrgAgreeNo);
    const TBillKey bill = billOf(aRequest);
    // Entries returns a copy taken under the journal's lock, so the search runs on a snapshot
    // without holding it.
    const std::vector<TJournalEntry> entries = journal_.Entries();
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const TJournalEntry& e) {
        if (e.State != TJournalState::Done || e.Kind != TJournalKind::Card || e.CardNo != cardNo ||
            e.Amount != aRequest.Amount || e.Approve == aRequest.Approve)
            return false;
        // Cancelling an approval names it; undoing a refund is a new approval
        // of the same card and amount on the same bill.
        return aRequest.Approve ? orgAgreeNo.empty() && e.Bill == bill : !orgAgreeNo.empty() && e.AgreeNo == orgAgreeNo;
    });
    if (found == entries.rend()) return std::nullopt;
    return *found;
}

// No approval number is compared for cash: the newest done entry with the same identity, amount
// and bill in the opposite direction is taken.
std::optional<TJournalEntry> TApprovalChannels::undoneBy(const TCashApprovalRequest& aRequest) const
{
    const std::string identity = GetCreditCardNo(aRequest.Identity);
    const TBillKey bill = billOf(aRequest);
    const std::vector<TJournalEntry> entries = journal_.Entries();
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const TJournalEntry& e) {
        return e.State == TJournalState::Done && e.Kind == TJournalKind::Cash && e.Approve != aRequest.Approve &&
               e.Identity == identity && e.Amount == aRequest.Amount && e.Bill == bill;
    });
    if (found == entries.rend()) return std::nullopt;
    return *found;
}

// Finishes the pending entry once an answer is in. A refusal removes it, since nothing was
// charged. Any other answer makes it Done or Uncertain. An approval equal to an existing done
// entry is folded into that entry and reports its id instead. A failed Replace leaves aJournalId
// unchanged and puts the journal's words in aProblem, and the answer itself still stands.
void TApprovalChannels::settle(TJournalEntry aEntry, TCardOutcome aOutcome, std::string& aProblem, std::int64_t& aJournalId)
{
    if (aOutcome == TCardOutcome::Refused) {
        journal_.Remove(aEntry.Id, &aProblem);
        return;
    }
    aEntry.State = aOutcome == TCardOutcome::Approved ? TJournalState::Done : TJournalState::Uncertain;
    // The same approval given a second time (the card client's repeat rule)
    // is one transaction, kept once.
    const std::vector<TJournalEntry> entries = journal_.Entries();
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const TJournalEntry& e) { return sameTransaction(e, aEntry); });
    // Only approvals are folded; an uncertain answer always keeps an entry of its own.
    if (aOutcome == TCardOutcome::Approved && same != entries.end()) {
        journal_.Remove(aEntry.Id, &aProblem);
        aJournalId = same->Id;
        return;
    }
    // Should this write fail, the pending entry is still on disk: the request
    // is listed as unanswered rather than forgotten.
    if (journal_.Replace(aEntry, &aProblem)) aJournalId = aEntry.Id;
}

// Translates the request into the card client's fields: the POS number goes as UpjangSeq, the bill
// number as SeqNo1 with SeqNo2 fixed at 1, and the sale date field carries Today rather than the
// bill's SaleDate. Approval details are read only on approval.
TCardApprovalResult TApprovalChannels::askCardServer(const TCardApprovalRequest& r)
{
    TCardServerRequest request;
    request.UpjangCode = r.UpjangCode;
    request.UpjangSeq = r.PosNo;
    request.SaleDate = r.Today;
    request.SeqNo1 = r.BillNo;
    request.SeqNo2 = 1;
    request.TerminalID = r.TerminalID;
    request.SaleAmt = r.Amount;
    request.Approval = r.Approve;
    request.KeyIn = r.KeyIn;
    request.CardTrack2 = r.CardData;
    request.HalbuMonth = r.HalbuMonth;
    request.OrgAgreeNo = r.OrgAgreeNo;
    const TCardServerAnswer answer = cardClient_.Execute(request);

    TCardApprovalResult result;
    result.Outcome = answer.Outcome;
    result.Channel = TApprovalChannel::CardServer;
    result.ErrCode = answer.ErrCode;
    result.Message = answer.Note;
    if (answer.Outcome == TCardOutcome::Approved) {
        // Response holds the answer to the Execute call just made, so it is read immediately after
        // it.
        const TCardResponseText& response = cardClient_.Response();
        result.AgreeDate = response.AgreeDate();
        result.AgreeNo = response.AgreeNo();
        result.CompCode = response.CompCode();
        result.CompName = response.CompName();
        result.IssueCode = response.BalgupsaCode();
        result.IssueName = response.BalgupsaName();
        result.JoinNo = response.KamaengNo();
        result.AgreeAmt = response.AgreeAmt();
    }
    return result;
}

// The driver is asked first. False with an empty code means it did not process the request, and
// only then is the card server asked. Every other driver answer is final, refusals included. A
// TMissingApprovalDriver always answers that way, so with no driver loaded every card goes to the
// card server.
TCardApprovalResult TApprovalChannels::askCard(const TCardApprovalRequest& r)
{
    const TDriverCardResult d = driver_.ApprovalCard(r);
    if (!d.Approved && d.ErrCode.empty()) return askCardServer(r);

    TCardApprovalResult result;
    result.Outcome = d.Approved ? TCardOutcome::Approved : driverRefusal(d.ErrCode);
    result.Channel = TApprovalChannel::Driver;
    result.ErrCode = d.ErrCode;
    // Numbers in the driver's message are masked before the message can reach the screen or a log.
    result.Message = MaskNumbersForLog(d.Message);
    if (d.Approved) {
        result.AgreeDate = d.AgreeDate;
        // Trimmed so that later OrgAgreeNo comparisons, which trim too, match this number.
        result.AgreeNo = TrimCopy(d.AgreeNo);
        result.CompCode = d.CompCode;
        result.CompName = d.CompName;
        result.IssueCode = d.IssueCode;
        result.IssueName = d.IssueName;
        result.JoinNo = d.JoinNo;
        result.AgreeAmt = d.AgreeAmt;
    }
    return result;
}

TCardApprovalResult TApprovalChannels::ApproveCard(const TCardApprovalRequest& aRequest)
{
    // Outside 1..kCardMaxAmount the request is refused before the journal or any channel is
    // touched.
    if (aRequest.Amount < 1 || aRequest.Amount > kCardMaxAmount) {
        return refusal<TCardApprovalResult>(kCardAmountCode, kCardAmountNote);
    }
    // A void's cancellation undoes a stored bill's approval, not a journal
    // entry: it is journalled itself, so that it is never forgotten.
    const std::optional<TJournalEntry> undone =
        aRequest.VoidOfBill ? std::nullopt : undoneBy(aRequest);
    TJournalEntry entry;
    if (!undone) {
        entry = cardEntry(aRequest);
        std::string problem;
        // A failed Add means nothing is sent; the refusal carries the journal's own message in
        // JournalProblem.
        if (!journal_.Add(entry, &problem)) {
            TCardApprovalResult refused = refusal<TCardApprovalResult>(kJournalCode, kJournalNote);
            refused.JournalProblem = problem;
            return refused;
        }
    }

    TCardApprovalResult result = askCard(aRequest);

    // An undoing request has no entry of its own. On approval it removes the undone entry; any
    // other outcome leaves that entry as it was.
    if (undone) {
        if (result.Outcome == TCardOutcome::Approved) journal_.Remove(undone->Id, &result.JournalProblem);
        return result;
    }
    entry.Channel = channelCode(result.Channel);
    entry.AgreeNo = result.AgreeNo;
    entry.AgreeDate = result.AgreeDate;
    // An approval of a different amount (for example 30,000 asked, 12,000 approved) is not settled
    // as it stands but handed to otherAmountApproved to be reversed.
    if (result.Outcome == TCardOutcome::Approved && result.AgreeAmt != aRequest.Amount)
        return otherAmountApproved(aRequest, std::move(entry), result);
    settle(std::move(entry), result.Outcome, result.JournalProblem, result.JournalId);
    return result;
}

// The card company approved another amount than the one asked for (a card
// with too little left approves what it has): that is no approval of the
// request, and the card stands charged with an amount no tender line holds.
// It is journalled as it stands and reversed at once. The request comes back
// refused; when the reversal fails, uncertain, and the journal keeps the
// approval for the leftover run.
TCardApprovalResult TApprovalChannels::otherAmountApproved(const TCardApprovalRequest& aRequest,
                                                           TJournalEntry aEntry, const TCardApprovalResult& aAnswer)
{
    TCardApprovalResult result;
    result.Channel = aAnswer.Channel;
    result.ErrCode = kCodeOtherAmount;
    const std::string amounts = "요청한 금액(" + FormatThousands(Currency(aRequest.Amount)) + "원)과 다른 금액(" +
                                FormatThousands(Currency(aAnswer.AgreeAmt)) + "원)이 승인되어";
    if (aAnswer.AgreeAmt < 1) {
        // No amount to cancel: a person must ask the card company.
        result.Outcome = TCardOutcome::Uncertain;
        result.Message = amounts + " 승인을 취소하지 못했습니다.\r" + kMsgLeftoverCheck;
        settle(std::move(aEntry), TCardOutcome::Uncertain, result.JournalProblem, result.JournalId);
        return result;
    }
    // The entry records what the card actually stands charged with, so the reversal cancels the
    // approved amount, not the requested one.
    aEntry.Amount = aAnswer.AgreeAmt;
    // Settling as approved makes the journalled entry Done, which ReverseCard requires. If it
    // equals an existing done entry, JournalId names that entry instead.
    settle(aEntry, TCardOutcome::Approved, result.JournalProblem, result.JournalId);
    // Set here as well, so the reversal still goes ahead when settle could not write the entry.
    aEntry.State = TJournalState::Done;
    // Re-reading by JournalId picks up the folded entry when settle merged it, so the reversal's
    // undoneBy finds and removes that entry.
    for (const TJournalEntry& kept : journal_.Entries())
        if (kept.Id == result.JournalId) aEntry = kept;  // the entry as the journal keeps it
    const TCardApprovalResult undo =
        ReverseCard(aEntry, TReversalContext{aRequest.Live, aRequest.Today, aRequest.SignPadType, aRequest.SignPadPort});
    if (!undo.JournalProblem.empty()) result.JournalProblem += undo.JournalProblem;
    if (undo.Outcome == TCardOutcome::Approved) {
        result.Outcome = TCardOutcome::Refused;
        result.Message = amounts + " 승인을 취소했습니다.";
        // The successful reversal removed the journalled approval, so the refused result points to
        // no entry.
        result.JournalId = 0;
        return result;
    }
    // The reversal failed or is uncertain: the approval stays Done under JournalId, to be handled
    // as a leftover.
    result.Outcome = TCardOutcome::Uncertain;
    result.Message = amounts + " 승인을 취소하지 못했습니다(" + TrimCopy(undo.ErrCode + " " + undo.Message) + ").\r" +
                     kMsgLeftoverCheck;
    return result;
}

TCashApprovalResult TApprovalChannels::ApproveCash(const TCashApprovalRequest& aRequest)
{
    // Only the lower bound is checked for cash. The journal order is the same as ApproveCard's,
    // and there is no other-amount check, since the cash result carries no approved amount.
    if (aRequest.Amount < 1) {
        return refusal<TCashApprovalResult>(kCardAmountCode, kCardAmountNote);
    }
    // A void's cancellation is journalled as its own, never as the undoing
    // of a receipt left in the journal.
    const std::optional<TJournalEntry> undone = aRequest.VoidOfBill ? std::nullopt : undoneBy(aRequest);
    TJournalEntry entry;
    if (!undone) {
        entry = cashEntry(aRequest);
        std::string problem;
        if (!journal_.Add(entry, &problem)) {
            TCashApprovalResult refused = refusal<TCashApprovalResult>(kJournalCode, kJournalNote);
            refused.JournalProblem = problem;
            return refused;
        }
    }

    // Cash has no fallback: a "not processed" answer (false, empty code) counts as a refusal
    // through driverRefusal.
    const TDriverCashResult d = driver_.ApprovalCash(aRequest);
    TCashApprovalResult result;
    result.Outcome = d.Approved ? TCardOutcome::Approved : driverRefusal(d.ErrCode);
    result.ErrCode = d.ErrCode;
    result.Message = MaskNumbersForLog(d.Message);
    if (d.Approved) {
        result.AgreeDate = d.AgreeDate;
        result.AgreeNo = TrimCopy(d.AgreeNo);
    }

    if (undone) {
        if (result.Outcome == TCardOutcome::Approved) journal_.Remove(undone->Id, &result.JournalProblem);
        return result;
    }
    // Always the driver, since receipts have no other channel.
    entry.Channel = channelCode(TApprovalChannel::Driver);
    entry.AgreeNo = result.AgreeNo;
    entry.AgreeDate = result.AgreeDate;
    settle(std::move(entry), result.Outcome, result.JournalProblem, result.JournalId);
    return result;
}

TCardApprovalResult TApprovalChannels::ReverseCard(const TJournalEntry& aEntry, const TReversalContext& aContext)
{
    // The opposite of a void's cancellation is a new charge.
    if (aEntry.VoidOfBill) return refusal<TCardApprovalResult>(kVoidCancelCode, kVoidCancelNote);
    if (aEntry.Kind != TJournalKind::Card || aEntry.State != TJournalState::Done) {
        return refusal<TCardApprovalResult>(kNoReversalCode, kNoReversalNote);
    }
    // VoidOfBill stays false, so ApproveCard looks for the entry through undoneBy and removes it
    // on approval instead of journalling a new one. Cancelling an approval names its AgreeNo;
    // undoing a refund sends no original number and matches on the bill instead.
    TCardApprovalRequest r;
    r.Live = aContext.Live;
    r.Approve = !aEntry.Approve;
    r.Today = aContext.Today;
    r.UpjangCode = aEntry.Bill.UpjangCode;
    r.PosNo = aEntry.Bill.PosNo;
    r.BillNo = aEntry.Bill.BillNo;
    r.SaleDate = aEntry.Bill.SaleDate;
    // No track is kept: the card goes as keyed in.
    r.CardData = aEntry.CardNo + "=" + aEntry.ValidThru;
    r.KeyIn = true;
    r.Amount = aEntry.Amount;
    r.HalbuMonth = aEntry.HalbuMonth;
    r.OrgAgreeNo = aEntry.Approve ? aEntry.AgreeNo : std::string{};
    r.TerminalID = aEntry.TerminalID;
    r.SignPadType = aContext.SignPadType;
    r.SignPadPort = aContext.SignPadPort;
    return ApproveCard(r);
}

// Mirrors ReverseCard for receipts. undoneBy finds the entry again by identity, amount and bill,
// so no approval number is sent.
TCashApprovalResult TApprovalChannels::ReverseCash(const TJournalEntry& aEntry, const TReversalContext& aContext)
{
    if (aEntry.VoidOfBill) return refusal<TCashApprovalResult>(kVoidCancelCode, kVoidCancelNote);
    if (aEntry.Kind != TJournalKind::Cash || aEntry.State != TJournalState::Done) {
        return refusal<TCashApprovalResult>(kNoReversalCode, kNoReversalNote);
    }
    TCashApprovalRequest r;
    r.Live = aContext.Live;
    r.Approve = !aEntry.Approve;
    r.SaleDate = aEntry.Bill.SaleDate;
    r.UpjangCode = aEntry.Bill.UpjangCode;
    r.PosNo = aEntry.Bill.PosNo;
    r.BillNo = aEntry.Bill.BillNo;
    r.Individual = aEntry.Individual;
    r.Identity = aEntry.Identity;
    r.Amount = aEntry.Amount;
    r.TerminalID = aEntry.TerminalID;
    return ApproveCash(r);
}

}  // namespace pos
