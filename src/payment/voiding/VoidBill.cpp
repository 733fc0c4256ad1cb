#include "payment/voiding/VoidBill.h"

#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/CardApprovals.h"

#include <algorithm>
#include <charconv>

namespace pos {
namespace {

constexpr const char* kEasyCheck = "이지체크";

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

Currency TStoredVoidBill::LinesTotal() const
{
    Currency total;
    for (const TVoidLine& line : lines) total += line.amount;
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

TVoidEngine::TVoidEngine(TTerminalContext& aContext, TfrmData& aData, TApprovalChannels& aChannels,
                         TApprovalJournal& aJournal, TVoidQuestions& aQuestions, std::string aTerminalId)
    : ctx_(aContext), data_(aData), channels_(aChannels), journal_(aJournal), questions_(aQuestions),
      terminalId_(std::move(aTerminalId))
{
}

std::vector<std::string> TVoidEngine::key(const TStoredVoidBill& aBill) const
{
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, aBill.billNo};
}

std::string TVoidEngine::cashier(const TStoredVoidBill& aBill) const
{
    return aBill.posNo == ctx_.gsMasterPosNo ? ctx_.gsCashier : ctx_.gsCashierPosVoid;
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
        bill.lines.push_back({static_cast<int>(lines.AsInteger(0)), lines.AsCurrency(1)});

    TDbQuery pays(data_);
    pays.SetSQL("ICI020-ReadVoidPayData");
    for (int i = 0; i < 4; ++i) pays.SetParam(i, key(bill)[static_cast<std::size_t>(i)]);
    if (!pays.Open()) return failed(read, pays);
    for (; !pays.Eof(); pays.Next()) {
        bill.payments.push_back({pays.AsString(0), static_cast<int>(pays.AsInteger(4)), pays.AsCurrency(1),
                                 pays.AsString(2), pays.AsString(3), pays.AsString(5)});
    }
    // Chosen lines that are voided already, or a bill with nothing left.
    if (bill.lines.empty() || (!aSeqs.empty() && bill.lines.size() != aSeqs.size())) {
        aMessage = aBillNo + "번 전표는 VOID 할 내용이 없거나 이미 VOID(전체 또는 부분) 되었습니다.";
        return std::nullopt;
    }
    return bill;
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
    if (row.ExecSQL()) return true;
    aWork.Fail(row.Error());
    return false;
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

    TDbWork work(data_);
    if (!work.Active()) return failed({TVoidOutcome::NotStored, {}, {}});
    if (!lockAndCheck(aBill, work, result)) return failed(result);

    // Rows that need no answer from the card company.
    for (const std::size_t i : aPlan.payments) {
        const TVoidPayment& p = aBill.payments[i];
        if (isCard(p)) continue;
        if (p.payCode == cardCode && !questions_.EasyCheckCancelled(p)) return {TVoidOutcome::Refused, {}, {}};
        if (!writePayment(aBill, p.payCode, p.amount, p.detail1, p.detail2, p.payCode == cardCode ? "이지체크 취소 확인" : "",
                          work))
            return failed({TVoidOutcome::NotStored, {}, {}});
    }
    if (aPlan.cashRefund != Currency() &&
        !writePayment(aBill, std::to_string(ctx_.giPayCash), aPlan.cashRefund, {}, {}, {}, work))
        return failed({TVoidOutcome::NotStored, {}, {}});

    // The card approvals, one by one, each answer written as it comes.
    // A failing statement from here on leaves the void not stored; a
    // refusal says so itself.
    result.outcome = TVoidOutcome::NotStored;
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
        result.outcome = TVoidOutcome::Voided;
        result.message.clear();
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
