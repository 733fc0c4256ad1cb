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
#include "payment/voiding/StoredCancellations.h"
#include "payment/voiding/VoidChoice.h"
#include "sales/recording/SignImages.h"
#include "lookups/Lookups.h"

#include <algorithm>

namespace pos {
namespace {

constexpr const char* kEasyCheck = "이지체크";

std::int64_t billNumber(const std::string& aBillNo) { return BillNumberOf(aBillNo); }

}  // namespace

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

    std::optional<std::vector<TVoidPayment>> payments = ReadStoredPayments(data_, key(bill), read);
    if (!payments) {
        aMessage = kMsgVoidReadFailed;
        return std::nullopt;
    }
    bill.payments = std::move(*payments);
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
    return ExecStatement(data_, aKey, aParams, aWork);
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
    return ReverseAccountRows(ctx_, data_, lookups_, key(aBill), ctx_.gsToday, cashier(aBill), aPayment, aWork,
                              aResult.selectKind);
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

TBillKey TVoidEngine::billKey(const TStoredVoidBill& aBill) const
{
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, billNumber(aBill.billNo)};
}

// A receipt that keeps failing has a way out: the cash is handed back
// whether the tax service hears of it now or later, so the void goes on and
// the receipt is listed for a person.
bool TVoidEngine::cancelReceipt(const TStoredVoidBill& aBill, const TStoredReceipt& aReceipt, TDbWork& aWork,
                                TVoidResult& aResult)
{
    const TStoredReceiptCancel cancel =
        CancelStoredReceipt(channels_, journal_, questions_, billKey(aBill), aReceipt, terminalId_);
    if (!cancel.cancelled) {
        aResult.forPerson.push_back("현금영수증 " + MaskForLog(aReceipt.identity) + " 승인 " + aReceipt.agreeNo + " " +
                                    FormatThousands(aReceipt.amount) + "원 (취소 안 됨 " + cancel.errCode + ")");
        return true;
    }
    std::vector<std::string> row = key(aBill);
    row.insert(row.end(), {"*", std::to_string(aReceipt.cashSeq), "*", aReceipt.individual ? "Y" : "N",
                           aReceipt.identity, "", (-aReceipt.amount).toText(), cancel.agreeNo, cancel.agreeDate,
                           cashier(aBill), ctx_.gsIP});
    return exec("ICI010-SavePayData-Cash-1", row, aWork);
}

bool TVoidEngine::cancelCard(const TStoredVoidBill& aBill, const TVoidPayment& aPayment, const TStoredCard& aCard,
                             TDbWork& aWork, TVoidResult& aResult)
{
    const std::string cardNo = aCard.cardData.substr(0, aCard.cardData.find('='));
    const TStoredCardCancel cancel = CancelStoredCard(channels_, journal_, billKey(aBill), ctx_.gsToday, aCard, terminalId_);
    if (!cancel.cancelled) {
        if (cancel.refused &&
            questions_.RefundFailedCardAsCash({aCard.cardSeq, aCard.agreeNo, MaskForLog(cardNo), aCard.amount},
                                              cancel.errCode, cancel.message)) {
            // The card stays charged: its amount leaves the drawer as a
            // recorded cash refund, and the approval is listed for a person.
            aResult.forPerson.push_back("카드 " + MaskForLog(cardNo) + " 승인 " + aCard.agreeNo + " " +
                                        FormatThousands(aCard.amount) + "원 (취소 안 됨 " + cancel.errCode + ")");
            return writePayment(aBill, std::to_string(ctx_.giPayCash), aCard.amount, {}, {},
                                "카드취소 실패 " + aCard.agreeNo, aWork);
        }
        aResult = {TVoidOutcome::Refused,
                   "카드 승인 에러 :\r" + cancel.message + "(" + cancel.errCode + ")\r" + kMsgVoidFailed,
                   aResult.forPerson};
        return false;
    }
    if (!exec("ICI020-ExecVoid-Card", CancellationCardRow(key(aBill), aCard, cancel, cashier(aBill), ctx_.gsIP), aWork))
        return false;
    return writePayment(aBill, aPayment.payCode, aPayment.amount, cancel.agreeNo, MaskForLog(cardNo), {}, aWork);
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
    const std::optional<std::vector<TStoredReceipt>> receipts = ReadStoredReceipts(data_, key(aBill), work);
    if (!receipts) return failed({TVoidOutcome::NotStored, {}, {}});
    const std::string cashCode = std::to_string(ctx_.giPayCash);
    for (const TStoredReceipt& receipt : *receipts) {
        const bool givenBack = std::any_of(aPlan.payments.begin(), aPlan.payments.end(), [&](std::size_t i) {
            const TVoidPayment& p = aBill.payments[i];
            return p.payCode == cashCode && p.seq == receipt.cashSeq && !p.detail1.empty();
        });
        if (givenBack && !cancelReceipt(aBill, receipt, work, result)) return failed(result);
    }
    const std::optional<std::vector<TStoredCard>> cards = ReadStoredCards(data_, key(aBill), work);
    if (!cards) return failed({TVoidOutcome::NotStored, {}, {}});
    for (const std::size_t i : aPlan.payments) {
        const TVoidPayment& p = aBill.payments[i];
        if (!isCard(p)) continue;
        const auto card = std::find_if(cards->begin(), cards->end(), [&](const TStoredCard& c) {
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
        SettleStoredCancellations(journal_, billKey(aBill));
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

}  // namespace pos
