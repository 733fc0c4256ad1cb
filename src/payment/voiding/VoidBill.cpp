#include "payment/voiding/VoidBill.h"

#include "cards/CardRules.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/CardApprovals.h"
#include "payment/voiding/VoidChoice.h"
#include "sales/recording/SignImages.h"
#include "lookups/Lookups.h"

#include <algorithm>
#include <charconv>

namespace pos {
namespace {

constexpr const char* kEasyCheck = "이지체크";
// The tax service's answer to the cancellation of a receipt it does not
// hold standing (never issued, or cancelled already).
constexpr const char* kCodeNoStandingReceipt = "7003";

std::int64_t wholeWon(Currency aAmount) { return aAmount.abs().truncWon(); }

std::int64_t billNumber(const std::string& aBillNo)
{
    std::int64_t n = 0;
    std::from_chars(aBillNo.data(), aBillNo.data() + aBillNo.size(), n);
    return n;
}

}  // namespace

struct TVoidEngine::TCardToCancel {
    int cardSeq = 0;
    std::string agreeNo, cardData, halbu;
    Currency amount;
};

struct TVoidEngine::TReceiptToCancel {
    int cashSeq = 0;
    bool individual = true;
    std::string identity;
    Currency amount;
    std::string agreeNo;
};

Currency TStoredVoidBill::LinesTotal() const
{
    Currency total;
    for (const TVoidLine& line : lines) total += line.voidAmount;
    return total;
}

TVoidPlan WholeVoidPlan(const TStoredVoidBill& aBill)
{
    TVoidPlan plan;
    for (std::size_t i = 0; i < aBill.payments.size(); ++i) plan.payments.push_back(i);
    return plan;
}

std::string SeqArray(const std::vector<TVoidLine>& aLines)
{
    std::string text = "{";
    for (const TVoidLine& line : aLines) {
        if (text.size() > 1) text += ',';
        text += std::to_string(line.seq);
    }
    return text + "}";
}

TVoidEngine::TVoidEngine(TTerminalContext& aContext, TfrmData& aData, TLookups& aLookups,
                         TApprovalChannels& aChannels, TApprovalJournal& aJournal, TVoidQuestions& aQuestions,
                         std::string aTerminalId)
    : ctx_(aContext), data_(aData), lookups_(aLookups), channels_(aChannels), journal_(aJournal),
      questions_(aQuestions), terminalId_(std::move(aTerminalId))
{
}

std::vector<std::string> TVoidEngine::key(const TStoredVoidBill& aBill) const
{
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, aBill.billNo};
}

std::string TVoidEngine::cashier(const TStoredVoidBill& aBill) const
{
    return otherPos(aBill) ? ctx_.gsCashierPosVoid : ctx_.gsCashier;
}

std::optional<TStoredVoidBill> TVoidEngine::Read(const std::string& aPosNo, const std::string& aBillNo,
                                                 const std::vector<int>& aSeqs, std::string& aMessage)
{
    TStoredVoidBill bill{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, aPosNo, aBillNo, {}, {}};
    std::vector<TVoidLine> chosen;
    for (const int seq : aSeqs) chosen.push_back({seq, {}});
    const auto failed = [&](TDbWork& aWork, const TDbQuery& aQuery) {
        aWork.Fail(aQuery.Error());
        aMessage = kMsgVoidReadFailed;
        return std::nullopt;
    };
    if (!data_.ConnectDB(false, false)) {
        aMessage = kMsgVoidReadFailed;
        return std::nullopt;
    }
    TDbWork read(data_, TDbWork::Read);
    TDbQuery lines(data_);
    lines.SetSQL("ICI020-ReadVoidData-2");
    for (int i = 0; i < 4; ++i) lines.SetParam(i, key(bill)[static_cast<std::size_t>(i)]);
    lines.SetParam(4, aSeqs.empty() ? std::string() : SeqArray(chosen));
    if (!lines.Open()) return failed(read, lines);
    for (; !lines.Eof(); lines.Next())
        bill.lines.push_back({static_cast<int>(lines.AsInteger(0)), lines.AsCurrency(1), lines.AsCurrency(1)});

    TDbQuery pays(data_);
    pays.SetSQL("ICI020-ReadVoidPayData");
    for (int i = 0; i < 4; ++i) pays.SetParam(i, key(bill)[static_cast<std::size_t>(i)]);
    if (!pays.Open()) return failed(read, pays);
    for (; !pays.Eof(); pays.Next()) {
        bill.payments.push_back({pays.AsString(0), static_cast<int>(pays.AsInteger(4)), pays.AsCurrency(1),
                                 pays.AsString(2), pays.AsString(3), pays.AsString(5), pays.AsString(6),
                                 pays.AsString(7), pays.AsString(8), pays.AsString(9), pays.AsString(10),
                                 pays.AsString(11)});
    }
    // Chosen lines that are voided already, or a bill with nothing left.
    if (bill.lines.empty() || (!aSeqs.empty() && bill.lines.size() != aSeqs.size())) {
        aMessage = aBillNo + "번 전표는 VOID 할 내용이 없거나 이미 VOID(전체 또는 부분) 되었습니다.";
        return std::nullopt;
    }
    return bill;
}

std::optional<TStoredVoidBill> TVoidEngine::Read(const TVoidChoice& aChoice, std::string& aMessage)
{
    std::vector<int> seqs;
    for (const TVoidChoiceLine& line : aChoice.lines) seqs.push_back(line.seq);
    std::optional<TStoredVoidBill> bill = Read(aChoice.posNo, aChoice.billNo, seqs, aMessage);
    if (!bill) return bill;
    for (TVoidLine& line : bill->lines) {
        const auto chosen = std::find_if(aChoice.lines.begin(), aChoice.lines.end(),
                                         [&](const TVoidChoiceLine& c) { return c.seq == line.seq; });
        if (chosen == aChoice.lines.end()) continue;
        // Never more than the guest paid for the line, and something.
        if (chosen->voidAmount <= Currency() || chosen->voidAmount > line.amount) {
            aMessage = kMsgVoidAmount;
            return std::nullopt;
        }
        line.voidAmount = chosen->voidAmount;
    }
    return bill;
}

bool TVoidEngine::exec(const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork)
{
    TDbQuery query(data_);
    query.SetSQL(aKey);
    for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
    if (query.ExecSQL()) return true;
    aWork.Fail(query.Error());
    return false;
}

// Every account tender given back is asked again, as when it was taken: a
// guest who checked out, a round the front desk settled, a contract or a
// credit customer no longer valid can no longer take the reversal. The
// look-up shows its own refusal; its tender is named for the screen.
std::int64_t TVoidEngine::recheckAccounts(const TStoredVoidBill& aBill, const TVoidPlan& aPlan)
{
    for (const std::size_t i : aPlan.payments) {
        const TVoidPayment& p = aBill.payments[i];
        const std::int64_t code = std::atoll(p.payCode.c_str());
        if (code == ctx_.giPayRoom) {
            TRoomInfo info;
            if (!lookups_.GetRoomInfo(p.detail9, info)) return code;
        } else if (code == ctx_.giPayLocker) {
            TLockerInfo info;
            info.LockerSeq = std::atoll(p.detail4.c_str());
            if (!lookups_.GetLockerInfo(p.detail3, info)) return code;
        } else if (code == ctx_.giPayEvent) {
            std::string eventNo = p.detail1;
            TEventInfo info;
            if (!lookups_.GetEventInfo(eventNo, info)) return code;
        } else if (code == ctx_.giPayCredit || code == ctx_.giPayPrepay) {
            std::string memberNo = p.detail1;
            TCreditInfo info;
            if (!lookups_.GetCreditInfo(memberNo, info)) return ctx_.giPayCredit;  // one panel for both
        }
    }
    return 0;
}

// A line voided for less than it was sold for keeps the rest as a sale: a
// row of its own beside the voided line, with no quantity (that went with
// the void) and the line's amounts in proportion.
bool TVoidEngine::writeCorrections(const TStoredVoidBill& aBill, TDbWork& aWork)
{
    for (const TVoidLine& line : aBill.lines) {
        if (!line.Corrected()) continue;
        std::vector<std::string> params = key(aBill);
        params.push_back(std::to_string(line.seq));
        params.push_back(line.voidAmount.toText());
        params.push_back(cashier(aBill));
        params.push_back(ctx_.gsIP);
        if (!exec("ICI020-ExecVoid-2", params, aWork)) return false;
    }
    return true;
}

// The rows an account tender wrote besides its payment row, reversed as
// the sale wrote them: the room charge (moved on to the folio that pays, as
// the charge was), the locker charge, the voucher taken. A prepaid credit's
// balance is booked back by the server from the reversal payment row itself.
bool TVoidEngine::writeAccountRows(const TStoredVoidBill& aBill, const TVoidPayment& aPayment, TDbWork& aWork,
                                   TVoidResult& aResult)
{
    const std::int64_t code = std::atoll(aPayment.payCode.c_str());
    const std::string minus = (-aPayment.amount).toText();
    if (code == ctx_.giPayLocker) {
        std::vector<std::string> p = key(aBill);
        p.insert(p.end(), {"N", minus, aPayment.detail3, aPayment.detail4, cashier(aBill), ctx_.gsIP, "1"});
        return exec("ICI010-SavePayData-Locker", p, aWork);
    }
    if (code == ctx_.giPayGiftCard) {
        std::vector<std::string> p = key(aBill);
        p.insert(p.end(), {"N", std::to_string(aPayment.seq), aPayment.detail1, CopyStr(aPayment.detail1, 1, 3), minus,
                           cashier(aBill), ctx_.gsIP});
        return exec("ICI010-SavePayData-GiftCard-1", p, aWork);
    }
    if (code != ctx_.giPayRoom) return true;
    const std::string& hotel = aPayment.detail5;
    const std::string& rsv = aPayment.detail6;
    const std::int64_t manage = std::atoll(aPayment.detail7.c_str());
    TDbQuery last(data_);
    last.SetSQL("ICI010-SavePayData-Room-1");
    last.SetParam(0, hotel);
    last.SetParam(1, rsv);
    last.SetParam(2, std::to_string(manage));
    last.SetParam(3, ctx_.gsToday);
    if (!last.Open()) {
        aWork.Fail(last.Error());
        return false;
    }
    const std::int64_t seq = (last.Eof() ? 0 : last.AsInteger(0)) + 1;
    last.Close();
    if (!exec("ICI010-SavePayData-Room-2",
              {hotel, rsv, std::to_string(manage), ctx_.gsToday, std::to_string(seq), aBill.upjangCode, aBill.posNo,
               aBill.billNo, minus, cashier(aBill), ctx_.gsIP},
              aWork))
        return false;
    if (lookups_.CallRoomModule(ctx_.gsToday, hotel, rsv, manage, seq)) return true;
    aWork.Fail({TDbErrorKind::Other, "IZD000-CallRoomModule", {}, "room transfer refused"});
    aResult.selectKind = ctx_.giPayRoom;
    return false;
}

bool TVoidEngine::lockAndCheck(const TStoredVoidBill& aBill, TDbWork& aWork, TVoidResult& aResult)
{
    TDbQuery lock(data_);
    lock.SetSQL("ICI020-LockVoidData");
    for (int i = 0; i < 4; ++i) lock.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    lock.SetParam(4, SeqArray(aBill.lines));
    if (!lock.Open() || lock.Eof()) {
        aWork.Fail(lock.Error());
        aResult = {TVoidOutcome::NotStored, kMsgVoidFailed, {}};
        return false;
    }
    // The payments of a modified bill are no longer those it was paid with.
    if (lock.AsInteger(2) > 0) {
        aResult = {TVoidOutcome::Refused, kMsgVoidModified, {}};
        return false;
    }
    if (lock.AsInteger(0) != static_cast<std::int64_t>(aBill.lines.size()) ||
        lock.AsInteger(1) != static_cast<std::int64_t>(aBill.payments.size())) {
        aResult = {TVoidOutcome::Refused, kMsgVoidTaken, {}};
        return false;
    }
    return true;
}

bool TVoidEngine::writePayment(const TStoredVoidBill& aBill, const std::string& aPayCode, Currency aAmount,
                               const std::string& aDetail1, const std::string& aDetail2,
                               const std::string& aRemarks, TDbWork& aWork)
{
    TDbQuery row(data_);
    row.SetSQL("ICI020-ExecVoid-Pay");
    for (int i = 0; i < 4; ++i) row.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    row.SetParam(4, aPayCode);
    row.SetParam(5, -aAmount);
    row.SetParam(6, aDetail1);
    row.SetParam(7, aDetail2);
    row.SetParam(9, aRemarks);
    row.SetParam(10, cashier(aBill));
    row.SetParam(11, ctx_.gsIP);
    if (!row.ExecSQL()) {
        aWork.Fail(row.Error());
        return false;
    }
    // A group bill owes the group every payment row: the reversal too
    // (nothing is written for a bill of no group).
    std::vector<std::string> event = key(aBill);
    event.insert(event.end(), {aPayCode, (-aAmount).toText(), cashier(aBill), ctx_.gsIP});
    if (!exec("ICI020-ExecVoid-Event", event, aWork)) return false;
    if (!otherPos(aBill)) return true;
    // Given back from this POS's drawer, not from the other's.
    std::vector<std::string> move = key(aBill);
    move.insert(move.end(), {aPayCode, aAmount.toText(), ctx_.gsMasterPosNo, ctx_.gsBillNo, cashier(aBill),
                             ctx_.gsCashier, ctx_.gsIP});
    return exec("ICI020-ExecVoid-Move", move, aWork);
}

bool TVoidEngine::otherPos(const TStoredVoidBill& aBill) const { return aBill.posNo != ctx_.gsMasterPosNo; }

// A void of another POS's bill leaves that POS with the bill voided and what
// it was paid, and this POS with what it gave back, each balanced by a
// transfer row of the voided total.
bool TVoidEngine::moveVoidedTotal(const TStoredVoidBill& aBill, TDbWork& aWork)
{
    if (!otherPos(aBill)) return true;
    std::vector<std::string> p = key(aBill);
    p.insert(p.end(), {aBill.LinesTotal().toText(), ctx_.gsMasterPosNo, ctx_.gsBillNo, cashier(aBill), ctx_.gsCashier,
                       ctx_.gsIP, LPad(std::to_string(ctx_.giPayTransfer), 3, '0')});
    return exec("ICI020-ExecVoid-5", p, aWork);
}

std::optional<std::vector<TVoidEngine::TCardToCancel>> TVoidEngine::readCards(const TStoredVoidBill& aBill,
                                                                              TDbWork& aWork)
{
    TDbQuery cards(data_);
    cards.SetSQL("ICI020-ReadVoidCards");
    for (int i = 0; i < 4; ++i) cards.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    if (!cards.Open()) {
        aWork.Fail(cards.Error());
        return std::nullopt;
    }
    std::vector<TCardToCancel> found;
    for (; !cards.Eof(); cards.Next()) {
        found.push_back({static_cast<int>(cards.AsInteger(0)), cards.AsString(1), cards.AsString(2),
                         cards.AsString(3), cards.AsCurrency(4)});
    }
    return found;
}

std::optional<std::vector<TVoidEngine::TReceiptToCancel>> TVoidEngine::readReceipts(const TStoredVoidBill& aBill,
                                                                                    TDbWork& aWork)
{
    TDbQuery receipts(data_);
    receipts.SetSQL("ICI020-ReadVoidCashReceipts");
    for (int i = 0; i < 4; ++i) receipts.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    if (!receipts.Open()) {
        aWork.Fail(receipts.Error());
        return std::nullopt;
    }
    std::vector<TReceiptToCancel> found;
    for (; !receipts.Eof(); receipts.Next()) {
        found.push_back({static_cast<int>(receipts.AsInteger(0)), receipts.AsString(1) != "N", receipts.AsString(2),
                         receipts.AsCurrency(3), receipts.AsString(4)});
    }
    return found;
}

// This void's own cancellations of a receipt, from earlier attempts that
// did not commit: answered (Done) or sent without an answer.
std::vector<TJournalEntry> TVoidEngine::journalledReceipt(const TStoredVoidBill& aBill,
                                                          const TReceiptToCancel& aReceipt) const
{
    const TBillKey bill{aBill.saleDate, aBill.upjangCode, aBill.posNo, billNumber(aBill.billNo)};
    const std::string identity = GetCreditCardNo(aReceipt.identity);
    std::vector<TJournalEntry> found;
    for (const TJournalEntry& e : journal_.Entries())
        if (e.VoidOfBill && e.Kind == TJournalKind::Cash && e.Bill == bill && e.Identity == identity &&
            e.Amount == wholeWon(aReceipt.amount))
            found.push_back(e);
    return found;
}

// A receipt cancellation is asked for until it is answered, or until the
// cashier gives up: the void then goes on and the receipt is listed for a
// person, since the cash is handed back whether the tax service hears of it
// now or later. The service knows no standing receipt once it is cancelled:
// after a cancellation of this void that went out unanswered, "no such
// receipt" is that cancellation.
bool TVoidEngine::cancelReceipt(const TStoredVoidBill& aBill, const TReceiptToCancel& aReceipt, TDbWork& aWork,
                                TVoidResult& aResult)
{
    std::string agreeNo, agreeDate;
    std::vector<TJournalEntry> unanswered;
    for (const TJournalEntry& e : journalledReceipt(aBill, aReceipt)) {
        if (e.State != TJournalState::Done) {
            unanswered.push_back(e);
        } else if (agreeNo.empty()) {
            agreeNo = e.AgreeNo;
            agreeDate = e.AgreeDate;
        }
    }
    if (agreeNo.empty()) {
        TCashApprovalRequest r;
        r.Approve = false;
        r.VoidOfBill = true;
        r.SaleDate = aBill.saleDate;
        r.UpjangCode = aBill.upjangCode;
        r.PosNo = aBill.posNo;
        r.BillNo = billNumber(aBill.billNo);
        r.Individual = aReceipt.individual;
        r.Identity = aReceipt.identity;
        r.Amount = wholeWon(aReceipt.amount);
        r.TerminalID = terminalId_;
        const TVoidCashReceipt shown{aReceipt.cashSeq, aReceipt.agreeNo, MaskForLog(aReceipt.identity), aReceipt.amount};
        for (;;) {
            const TCashApprovalResult answer = channels_.ApproveCash(r);
            if (answer.Outcome == TCardOutcome::Approved) {
                // Cancelled now, so none of the unanswered attempts was.
                for (const TJournalEntry& e : unanswered) journal_.Remove(e.Id);
                agreeNo = answer.AgreeNo;
                agreeDate = answer.AgreeDate;
                break;
            }
            if (!unanswered.empty() && (answer.ErrCode == kCodeNoStandingReceipt ||
                                        answer.ErrCode == kCodeAlreadyCancelled)) {
                // One attempt went through: kept as this void's until it is stored.
                TJournalEntry done = unanswered.back();
                unanswered.pop_back();
                for (const TJournalEntry& e : unanswered) journal_.Remove(e.Id);
                done.State = TJournalState::Done;
                done.AgreeNo = aReceipt.agreeNo;
                journal_.Replace(done);
                agreeNo = aReceipt.agreeNo;
                break;
            }
            if (answer.JournalId != 0)
                for (const TJournalEntry& e : journal_.Entries())
                    if (e.Id == answer.JournalId) unanswered.push_back(e);
            if (questions_.RetryCashReceiptCancel(shown, answer.ErrCode, answer.Message)) continue;
            aResult.forPerson.push_back("현금영수증 " + shown.maskedIdentity + " 승인 " + aReceipt.agreeNo + " " +
                                        FormatThousands(aReceipt.amount) + "원 (취소 안 됨 " + answer.ErrCode + ")");
            return true;
        }
    }
    std::vector<std::string> row = key(aBill);
    row.insert(row.end(), {"*", std::to_string(aReceipt.cashSeq), "*", aReceipt.individual ? "Y" : "N",
                           aReceipt.identity, "", (-aReceipt.amount).toText(), agreeNo, agreeDate, cashier(aBill),
                           ctx_.gsIP});
    return exec("ICI010-SavePayData-Cash-1", row, aWork);
}

// This void's own cancellation of an approval, kept in the journal from an
// earlier attempt that did not commit.
std::optional<TJournalEntry> TVoidEngine::journalled(const TStoredVoidBill& aBill, const std::string& aAgreeNo) const
{
    const TBillKey bill{aBill.saleDate, aBill.upjangCode, aBill.posNo, billNumber(aBill.billNo)};
    for (const TJournalEntry& e : journal_.Entries())
        if (e.VoidOfBill && e.Kind == TJournalKind::Card && e.Bill == bill && e.OrgAgreeNo == aAgreeNo) return e;
    return std::nullopt;
}

bool TVoidEngine::cancelCard(const TStoredVoidBill& aBill, const TVoidPayment& aPayment, const TCardToCancel& aCard,
                             TDbWork& aWork, TVoidResult& aResult)
{
    const std::string cardNo = aCard.cardData.substr(0, aCard.cardData.find('='));
    std::optional<TJournalEntry> earlier = journalled(aBill, aCard.agreeNo);
    std::string agreeNo, agreeDate, compCode, compName, issueCode, issueName, joinNo;
    if (earlier && earlier->State == TJournalState::Done) {
        // Cancelled by this void before its rows could be stored: not again.
        agreeNo = earlier->AgreeNo;
        agreeDate = earlier->AgreeDate;
    } else {
        TCardApprovalRequest r;
        r.Approve = false;
        r.VoidOfBill = true;
        r.Today = ctx_.gsToday;
        r.SaleDate = aBill.saleDate;
        r.UpjangCode = aBill.upjangCode;
        r.PosNo = aBill.posNo;
        r.BillNo = billNumber(aBill.billNo);
        r.CardData = aCard.cardData;
        r.KeyIn = true;
        r.Amount = wholeWon(aCard.amount);
        r.HalbuMonth = std::atoll(aCard.halbu.c_str());
        r.OrgAgreeNo = aCard.agreeNo;
        r.TerminalID = terminalId_;
        const TCardApprovalResult answer = channels_.ApproveCard(r);
        // "Already cancelled" is this void's own cancellation only when an
        // earlier attempt of it went out without a proper answer.
        const bool ownEarlier = earlier && answer.ErrCode == kCodeAlreadyCancelled;
        if (answer.Outcome == TCardOutcome::Approved) {
            agreeNo = answer.AgreeNo;
            agreeDate = answer.AgreeDate;
            compCode = answer.CompCode;
            compName = answer.CompName;
            issueCode = answer.IssueCode;
            issueName = answer.IssueName;
            joinNo = answer.JoinNo;
        } else if (ownEarlier) {
            TJournalEntry done = *earlier;
            done.State = TJournalState::Done;
            done.AgreeNo = aCard.agreeNo;
            journal_.Replace(done);
            agreeNo = aCard.agreeNo;
        } else if (answer.Outcome == TCardOutcome::Refused &&
                   questions_.RefundFailedCardAsCash({aCard.cardSeq, aCard.agreeNo, MaskForLog(cardNo), aCard.amount},
                                                     answer.ErrCode, answer.Message)) {
            // The card stays charged: its amount leaves the drawer as a
            // recorded cash refund, and the approval is listed for a person.
            aResult.forPerson.push_back("카드 " + MaskForLog(cardNo) + " 승인 " + aCard.agreeNo + " " +
                                        FormatThousands(aCard.amount) + "원 (취소 안 됨 " + answer.ErrCode + ")");
            return writePayment(aBill, std::to_string(ctx_.giPayCash), aCard.amount, {}, {},
                                "카드취소 실패 " + aCard.agreeNo, aWork);
        } else {
            aResult = {TVoidOutcome::Refused,
                       "카드 승인 에러 :\r" + answer.Message + "(" + answer.ErrCode + ")\r" + kMsgVoidFailed,
                       aResult.forPerson};
            return false;
        }
    }

    TDbQuery row(data_);
    row.SetSQL("ICI020-ExecVoid-Card");
    for (int i = 0; i < 4; ++i) row.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    row.SetParam(4, std::to_string(aCard.cardSeq));
    row.SetParam(5, aCard.amount);
    row.SetParam(6, aCard.cardData);
    row.SetParam(7, aCard.halbu);
    row.SetParam(8, agreeNo);
    row.SetParam(9, aCard.agreeNo);
    row.SetParam(10, compCode);
    row.SetParam(11, compName);
    row.SetParam(12, issueCode);
    row.SetParam(13, issueName);
    row.SetParam(14, joinNo);
    row.SetParam(15, agreeDate);
    row.SetParam(16, cashier(aBill));
    row.SetParam(17, ctx_.gsIP);
    if (!row.ExecSQL()) {
        aWork.Fail(row.Error());
        return false;
    }
    return writePayment(aBill, aPayment.payCode, aPayment.amount, agreeNo, MaskForLog(cardNo), {}, aWork);
}

TVoidResult TVoidEngine::Run(const TStoredVoidBill& aBill, const TVoidPlan& aPlan, const std::string& aRemarks)
{
    TVoidResult result;
    if (ctx_.gbPreSale) return {TVoidOutcome::Refused, kMsgVoidPreSale, {}};
    if (data_.CheckClosed(aBill.saleDate, aBill.upjangCode, ctx_.gsMasterPosNo, false) ||
        (aBill.posNo != ctx_.gsMasterPosNo && data_.CheckClosed(aBill.saleDate, aBill.upjangCode, aBill.posNo, false)))
        return {TVoidOutcome::Refused, kMsgVoidClosed, {}};
    Currency planned = aPlan.cashRefund;
    for (const std::size_t i : aPlan.payments) planned += aBill.payments.at(i).amount;
    if (planned != aBill.LinesTotal()) return {TVoidOutcome::Refused, kMsgVoidUnbalanced, {}};

    const std::string cardCode = std::to_string(ctx_.giPayCard);
    const auto isCard = [&](const TVoidPayment& p) { return p.payCode == cardCode && p.detail1 != kEasyCheck; };
    const auto failed = [&](TVoidResult aFailure) {
        if (aFailure.message.empty()) aFailure.message = kMsgVoidFailed;
        return aFailure;
    };
    if (const std::int64_t refused = recheckAccounts(aBill, aPlan); refused != 0) {
        result.selectKind = refused;
        return result;
    }

    TDbWork work(data_);
    if (!work.Active()) return failed({TVoidOutcome::NotStored, {}, {}});
    if (!lockAndCheck(aBill, work, result)) return failed(result);
    if (!writeCorrections(aBill, work)) return failed({TVoidOutcome::NotStored, {}, {}});

    // Rows that need no answer from the card company.
    for (const std::size_t i : aPlan.payments) {
        const TVoidPayment& p = aBill.payments[i];
        if (isCard(p)) continue;
        if (p.payCode == cardCode && !questions_.EasyCheckCancelled(p)) return {TVoidOutcome::Refused, {}, {}};
        if (!writePayment(aBill, p.payCode, p.amount, p.detail1, p.detail2, p.payCode == cardCode ? "이지체크 취소 확인" : "",
                          work))
            return failed({TVoidOutcome::NotStored, {}, {}});
        if (!writeAccountRows(aBill, p, work, result)) {
            result.outcome = TVoidOutcome::NotStored;
            return failed(result);
        }
    }
    if (aPlan.cashRefund != Currency() &&
        !writePayment(aBill, std::to_string(ctx_.giPayCash), aPlan.cashRefund, {}, {}, {}, work))
        return failed({TVoidOutcome::NotStored, {}, {}});

    // The cash receipts, then the card approvals, one by one, each answer
    // written as it comes. A failing statement from here on leaves the void
    // not stored; a refusal says so itself.
    result.outcome = TVoidOutcome::NotStored;
    const std::optional<std::vector<TReceiptToCancel>> receipts = readReceipts(aBill, work);
    if (!receipts) return failed({TVoidOutcome::NotStored, {}, {}});
    const std::string cashCode = std::to_string(ctx_.giPayCash);
    for (const TReceiptToCancel& receipt : *receipts) {
        const bool givenBack = std::any_of(aPlan.payments.begin(), aPlan.payments.end(), [&](std::size_t i) {
            const TVoidPayment& p = aBill.payments[i];
            return p.payCode == cashCode && p.seq == receipt.cashSeq && !p.detail1.empty();
        });
        if (givenBack && !cancelReceipt(aBill, receipt, work, result)) return failed(result);
    }
    const std::optional<std::vector<TCardToCancel>> cards = readCards(aBill, work);
    if (!cards) return failed({TVoidOutcome::NotStored, {}, {}});
    for (const std::size_t i : aPlan.payments) {
        const TVoidPayment& p = aBill.payments[i];
        if (!isCard(p)) continue;
        const auto card = std::find_if(cards->begin(), cards->end(), [&](const TCardToCancel& c) {
            return c.cardSeq == p.seq;
        });
        if (card == cards->end()) {
            return {TVoidOutcome::Refused, kMsgVoidTaken, {}};
        }
        if (!cancelCard(aBill, p, *card, work, result)) return failed(result);
    }

    if (!moveVoidedTotal(aBill, work)) return failed({TVoidOutcome::NotStored, {}, result.forPerson});

    // The marks.
    for (const char* mark : {"ICI020-UpdateVoidMark-1", "ICI020-UpdateVoidMark-2"}) {
        TDbQuery update(data_);
        update.SetSQL(mark);
        for (int i = 0; i < 4; ++i) update.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
        update.SetParam(4, SeqArray(aBill.lines));
        if (std::string(mark).ends_with("-1")) update.SetParam(5, aRemarks);
        if (!update.ExecSQL()) {
            work.Fail(update.Error());
            return failed({TVoidOutcome::NotStored, {}, {}});
        }
    }

    TStoredUnitQuestion question{"ICI020-VoidStored", key(aBill)};
    question.params.push_back(SeqArray(aBill.lines));
    switch (CommitUnit(data_, work, question)) {
    case TCommitOutcome::Committed:
        settleJournal(aBill);
        // The sign pad's images of the bill's cancellations are no use once
        // the void is stored, and of use to nobody before.
        DeleteSignImages(ctx_, aBill.posNo, billNumber(aBill.billNo));
        result.outcome = TVoidOutcome::Voided;
        result.message.clear();
        result.currentBillUsed = otherPos(aBill);
        return result;
    case TCommitOutcome::NotCommitted: return failed({TVoidOutcome::NotStored, {}, result.forPerson});
    case TCommitOutcome::Unknown: break;
    }
    return {TVoidOutcome::Unknown, kMsgVoidUnknown, result.forPerson};
}

// The stored void holds its cancellations: their journal entries go.
void TVoidEngine::settleJournal(const TStoredVoidBill& aBill)
{
    const TBillKey bill{aBill.saleDate, aBill.upjangCode, aBill.posNo, billNumber(aBill.billNo)};
    for (const TJournalEntry& e : journal_.Entries())
        if (e.VoidOfBill && e.Bill == bill && e.State == TJournalState::Done) journal_.Remove(e.Id);
}

}  // namespace pos
