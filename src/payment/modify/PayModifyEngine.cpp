#include "payment/modify/PayModifyEngine.h"

#include "cards/CardRules.h"
#include "core/DialogService.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/CommitOutcome.h"
#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "lookups/Lookups.h"
#include "payment/CardApprovals.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/voiding/StoredCancellations.h"
#include "sales/recording/PayRecording.h"
#include "sales/recording/SignImages.h"

#include <algorithm>

namespace pos {
namespace {

constexpr const char* kEasyCheck = "이지체크";
constexpr const char* kEasyCheckConfirmed = "이지체크 취소 확인";
constexpr const char* kLogModify = "ICI030-PayModify";

TModifyResult ended(TModifyOutcome aOutcome, std::string aMessage = {}, std::vector<std::string> aForPerson = {})
{
    TModifyResult r;
    r.outcome = aOutcome;
    r.message = std::move(aMessage);
    r.forPerson = std::move(aForPerson);
    return r;
}

}  // namespace

std::string ModifyNotOwnBillMessage(const std::string& aCashierName)
{
    return "판매 자료가 없거나 " + aCashierName + "님이 판매한 자료가 아닙니다.";
}

TPayModifyEngine::TPayModifyEngine(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData,
                                   TLookups& aLookups, DialogService& aDialogs, TApprovalChannels& aChannels,
                                   TApprovalJournal& aJournal, TVoidQuestions& aQuestions, TModifyRecords& aRecords,
                                   std::string aTerminalId)
    : ctx_(aContext),
      store_(aStore),
      data_(aData),
      lookups_(aLookups),
      dialogs_(aDialogs),
      channels_(aChannels),
      journal_(aJournal),
      questions_(aQuestions),
      records_(aRecords),
      terminalId_(std::move(aTerminalId))
{
}

std::vector<std::string> TPayModifyEngine::key(const TModifyBill& aBill) const
{
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, aBill.billNo};
}

static TBillKey billKeyOf(const TModifyBill& aBill)
{
    return {aBill.saleDate, aBill.upjangCode, aBill.posNo, BillNumberOf(aBill.billNo)};
}

// The tender a bill was paid with: its one payment row that is a tender
// line (not the change row, sequence 0, nor a transfer or pre-sale row).
const TVoidPayment* TPayModifyEngine::oldTender(const TModifyBill& aBill) const
{
    for (const TVoidPayment& p : aBill.payments) {
        const std::int64_t code = std::atoll(p.payCode.c_str());
        if (p.seq > 0 && code != ctx_.giPayTransfer && code != ctx_.giPayPreSale && code != ctx_.giPayPreSaleTransfer)
            return &p;
    }
    return nullptr;
}

std::optional<TModifyBill> TPayModifyEngine::Read(const std::string& aBillNo, std::string& aMessage)
{
    aMessage.clear();
    TModifyBill bill{ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo,
                     LPad(std::to_string(BillNumberOf(aBillNo)), 4, '0'), Currency(), {}, {}, {}};
    if (!data_.ConnectDB(true, false)) return std::nullopt;  // said already
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    const auto open = [&](const char* aKey, const std::vector<std::string>& aMore) {
        query.SetSQL(aKey);
        std::vector<std::string> params = key(bill);
        params.insert(params.end(), aMore.begin(), aMore.end());
        for (std::size_t i = 0; i < params.size(); ++i) query.SetParam(static_cast<int>(i), params[i]);
        if (query.Open() && !query.Eof()) return true;
        read.Fail(query.Error());
        aMessage = kMsgVoidReadFailed;
        return false;
    };
    if (!open("ICH030-GetPayData-1", {})) return std::nullopt;
    if (query.AsInteger(0) > 0) {
        aMessage = kMsgModifyTaken;
        return std::nullopt;
    }
    if (!open("ICH030-GetPayData-2", {ctx_.gsCashier, std::to_string(ctx_.giPayTransfer),
                                      std::to_string(ctx_.giPayPreSale), std::to_string(ctx_.giPayPreSaleTransfer)}))
        return std::nullopt;
    const std::int64_t tenders = query.AsInteger(0);
    bill.amount = query.AsCurrency(1);
    const bool isReturn = query.AsString(2) == "Y";
    if (tenders == 0) {
        aMessage = ModifyNotOwnBillMessage(ctx_.gsCashierName);
        return std::nullopt;
    }
    // A return's tenders were paid out: modifying them would take money in.
    if (isReturn) {
        aMessage = kMsgModifyReturn;
        return std::nullopt;
    }
    if (tenders >= 2) {
        aMessage = kMsgModifyMultiTender;
        return std::nullopt;
    }
    if (bill.amount <= Currency()) {
        aMessage = kMsgModifyComp;
        return std::nullopt;
    }
    query.SetSQL("ICH030-GetPayData-3");
    for (int i = 0; i < 4; ++i) query.SetParam(i, key(bill)[static_cast<std::size_t>(i)]);
    query.SetParam(4, ctx_.gsMemberCodeEvent);
    if (!query.Open()) {
        read.Fail(query.Error());
        aMessage = kMsgVoidReadFailed;
        return std::nullopt;
    }
    if (!query.Eof()) {
        bill.eventNo = query.AsString(0);
        bill.eventMemberNo = query.AsString(1);
    }
    query.Close();
    std::optional<std::vector<TVoidPayment>> payments = ReadStoredPayments(data_, key(bill), read);
    if (!payments) {
        aMessage = kMsgVoidReadFailed;
        return std::nullopt;
    }
    bill.payments = std::move(*payments);
    if (oldTender(bill) == nullptr) {
        aMessage = ModifyNotOwnBillMessage(ctx_.gsCashierName);
        return std::nullopt;
    }
    return bill;
}

bool TPayModifyEngine::exec(const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork)
{
    return ExecStatement(data_, aKey, aParams, aWork);
}

// The old tender's account is asked again, as the void asks it: a guest who
// checked out, a round the front desk settled, a contract or a credit
// customer no longer valid can no longer take the reversal. The look-up
// shows its own refusal.
std::int64_t TPayModifyEngine::recheckOldAccount(const TVoidPayment& aOld)
{
    const std::int64_t code = std::atoll(aOld.payCode.c_str());
    if (code == ctx_.giPayRoom) {
        TRoomInfo info;
        if (!lookups_.GetRoomInfo(aOld.detail9, info)) return code;
    } else if (code == ctx_.giPayLocker) {
        TLockerInfo info;
        info.LockerSeq = std::atoll(aOld.detail4.c_str());
        if (!lookups_.GetLockerInfo(aOld.detail3, info)) return code;
    } else if (code == ctx_.giPayEvent) {
        std::string eventNo = aOld.detail1;
        TEventInfo info;
        if (!lookups_.GetEventInfo(eventNo, info)) return code;
    } else if (code == ctx_.giPayCredit || code == ctx_.giPayPrepay) {
        std::string memberNo = aOld.detail1;
        TCreditInfo info;
        if (!lookups_.GetCreditInfo(memberNo, info)) return ctx_.giPayCredit;
    }
    return 0;
}

bool TPayModifyEngine::lockAndCheck(const TModifyBill& aBill, TDbWork& aWork, TModifyResult& aResult)
{
    TDbQuery lock(data_);
    lock.SetSQL("ICI030-LockPayData");
    for (int i = 0; i < 4; ++i) lock.SetParam(i, key(aBill)[static_cast<std::size_t>(i)]);
    if (!lock.Open() || lock.Eof()) {
        aWork.Fail(lock.Error());
        aResult = ended(TModifyOutcome::NotStored, kMsgModifyFailed);
        return false;
    }
    // Voided or modified since it was read (another terminal, or this one
    // before a crash), or its payments are no longer those it was read with.
    if (lock.AsInteger(0) > 0 || lock.AsInteger(1) != static_cast<std::int64_t>(aBill.payments.size())) {
        aResult = ended(TModifyOutcome::Refused, kMsgModifyTaken);
        return false;
    }
    return true;
}

// The old payment rows and their group-account rows take the mark of a
// modified payment.
bool TPayModifyEngine::markOldPayment(const TModifyBill& aBill, const std::string& aRemarks, TDbWork& aWork)
{
    std::vector<std::string> pay = key(aBill);
    pay.push_back(aRemarks);
    return exec("ICI030-VoidPayData-3", pay, aWork) && exec("ICI030-VoidPayData-4", key(aBill), aWork);
}

// The rows the old account tender wrote besides its payment row, reversed
// as a void reverses them: the room charge (moved on to the folio that pays,
// as the charge was; a transfer the hotel refuses stops the modification),
// the locker charge (with its charge kind), the voucher taken. A prepaid
// credit's balance is given back by the server from the marked row.
bool TPayModifyEngine::reverseOldAccountRows(const TModifyBill& aBill, const TVoidPayment& aOld, TDbWork& aWork,
                                             TModifyResult& aResult)
{
    return ReverseAccountRows(ctx_, data_, lookups_, key(aBill), aBill.saleDate, ctx_.gsCashier, aOld, aWork,
                              aResult.selectKind);
}

// The new payment, by the payment recording itself, under the modified
// bill's identity; its lines numbered after the bill's old rows.
bool TPayModifyEngine::writeNewPayment(const TModifyBill& aBill, const TPayLines& aNew, TModifyResult& aResult)
{
    TStoredPayBill stored{aBill.saleDate, aBill.upjangCode, aBill.posNo, aBill.billNo,
                          aBill.eventNo,  aBill.eventMemberNo, {}};
    for (const TVoidPayment& p : aBill.payments) {
        std::int64_t& last = stored.lastSeq[std::atoll(p.payCode.c_str())];
        last = std::max<std::int64_t>(last, p.seq);
    }
    TPayRecording recording(ctx_, store_, data_, lookups_, dialogs_, std::move(stored));
    const TPaySaveResult saved = recording.SavePayData(aNew);
    aResult.selectKind = saved.selectKind;
    return saved.saved;
}

bool TPayModifyEngine::cancelOldCard(const TModifyBill& aBill, const TStoredCard& aCard, TDbWork& aWork,
                                     TModifyResult& aResult)
{
    const TStoredCardCancel cancel =
        CancelStoredCard(channels_, journal_, billKeyOf(aBill), ctx_.gsToday, aCard, terminalId_);
    if (!cancel.cancelled) {
        aResult.outcome = TModifyOutcome::Refused;
        aResult.message = "카드 승인 에러 :\r" + cancel.message + "(" + cancel.errCode + ")\r" + kMsgModifyFailed;
        return false;
    }
    return exec("ICI020-ExecVoid-Card", CancellationCardRow(key(aBill), aCard, cancel, ctx_.gsCashier, ctx_.gsIP),
                aWork);
}

// A receipt that keeps failing has a way out, as on a void: the guest's
// money is settled either way, so the modification goes on and the receipt
// is listed for a person to cancel with the tax service.
bool TPayModifyEngine::cancelOldReceipt(const TModifyBill& aBill, const TStoredReceipt& aReceipt, TDbWork& aWork,
                                        TModifyResult& aResult)
{
    const TStoredReceiptCancel cancel =
        CancelStoredReceipt(channels_, journal_, questions_, billKeyOf(aBill), aReceipt, terminalId_);
    if (!cancel.cancelled) {
        aResult.forPerson.push_back("현금영수증 " + MaskForLog(aReceipt.identity) + " 승인 " + aReceipt.agreeNo + " " +
                                    FormatThousands(aReceipt.amount) + "원 (취소 안 됨 " + cancel.errCode + ")");
        return true;
    }
    std::vector<std::string> row = key(aBill);
    row.insert(row.end(), {"*", std::to_string(aReceipt.cashSeq), "*", aReceipt.individual ? "Y" : "N",
                           aReceipt.identity, "", (-aReceipt.amount).toText(), cancel.agreeNo, cancel.agreeDate,
                           ctx_.gsCashier, ctx_.gsIP});
    return exec("ICI010-SavePayData-Cash-1", row, aWork);
}

// Whether a cancellation of the bill's old tender went out (answered or
// not): the modification can then only be completed.
bool TPayModifyEngine::oldCancellationSent(const TModifyBill& aBill) const
{
    const TBillKey bill = billKeyOf(aBill);
    const std::vector<TJournalEntry> entries = journal_.Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TJournalEntry& e) { return e.VoidOfBill && e.Bill == bill; });
}

TModifyResult TPayModifyEngine::Run(const TModifyBill& aBill, const TPayLines& aNew)
{
    TModifyResult result;
    if (ctx_.gbPreSale) return ended(TModifyOutcome::Refused, kMsgModifyPreSale);
    if (data_.CheckClosed(aBill.saleDate, aBill.upjangCode, aBill.posNo, false))
        return ended(TModifyOutcome::Refused, kMsgModifyClosed);
    const TVoidPayment* found = oldTender(aBill);
    if (found == nullptr) return ended(TModifyOutcome::Refused, kMsgModifyTaken);
    const TVoidPayment old = *found;
    if (aNew.received != aBill.amount || aNew.change != Currency())
        return ended(TModifyOutcome::Refused, kMsgModifyUnbalanced);
    if (const std::int64_t refused = recheckOldAccount(old); refused != 0) {
        result.selectKind = refused;
        return result;
    }
    const std::string cardCode = std::to_string(ctx_.giPayCard);
    const std::string cashCode = std::to_string(ctx_.giPayCash);
    const bool oldEasyCheck = old.payCode == cardCode && old.detail1 == kEasyCheck;
    const bool oldCard = old.payCode == cardCode && !oldEasyCheck;
    const bool oldReceipt = old.payCode == cashCode && !old.detail1.empty();
    const auto failed = [&](TModifyResult aFailure) {
        if (aFailure.message.empty()) aFailure.message = kMsgModifyFailed;
        aFailure.unfinished = oldCancellationSent(aBill);
        return aFailure;
    };

    TDbWork work(data_);
    if (!work.Active() || work.Joined()) return failed(ended(TModifyOutcome::NotStored));
    if (!lockAndCheck(aBill, work, result)) return failed(result);

    // What the cancellation needs, read while the old rows stand.
    std::vector<TStoredCard> cards;
    std::vector<TStoredReceipt> receipts;
    if (oldCard) {
        std::optional<std::vector<TStoredCard>> all = ReadStoredCards(data_, key(aBill), work);
        if (!all) return failed(ended(TModifyOutcome::NotStored));
        for (const TStoredCard& c : *all)
            if (c.cardSeq == old.seq) cards.push_back(c);
        if (cards.size() != 1) return failed(ended(TModifyOutcome::Refused, kMsgModifyTaken));
    }
    if (oldReceipt) {
        std::optional<std::vector<TStoredReceipt>> all = ReadStoredReceipts(data_, key(aBill), work);
        if (!all) return failed(ended(TModifyOutcome::NotStored));
        for (const TStoredReceipt& r : *all)
            if (r.cashSeq == old.seq) receipts.push_back(r);
    }
    // An EasyCheck slip is cancelled on its own terminal, which this one
    // cannot reach: the cashier confirms it, and the answer is recorded.
    if (oldEasyCheck && !questions_.EasyCheckCancelled(old)) return ended(TModifyOutcome::Refused);

    // Rows that need no answer from the card company: the old payment
    // marked, the old account's rows reversed, the new payment written.
    if (!markOldPayment(aBill, oldEasyCheck ? kEasyCheckConfirmed : "", work))
        return failed(ended(TModifyOutcome::NotStored));
    result.outcome = TModifyOutcome::NotStored;
    if (!reverseOldAccountRows(aBill, old, work, result)) return failed(result);
    if (!writeNewPayment(aBill, aNew, result)) {
        // The recording has said why; nothing of the old tender was sent.
        work.Fail({TDbErrorKind::Other, kLogModify, {}, "the new payment was not recorded"});
        return result;
    }

    // The new payment is kept on disk before the old tender is cancelled:
    // a modification cut off after its cancellation is completed with it.
    if (oldCard || !receipts.empty()) {
        std::string problem;
        if (!records_.Keep(aBill, aNew, &problem)) {
            WriteLogFile(ctx_, kLogModify, problem);
            return failed(ended(TModifyOutcome::NotStored));
        }
    }
    for (const TStoredReceipt& receipt : receipts)
        if (!cancelOldReceipt(aBill, receipt, work, result)) return failed(result);
    if (oldCard && !cancelOldCard(aBill, cards.front(), work, result)) {
        if (!oldCancellationSent(aBill)) records_.Drop(aBill);
        return failed(result);
    }

    switch (CommitUnit(data_, work, {"ICI030-ModifyStored", key(aBill)})) {
    case TCommitOutcome::Committed:
        settleJournal(aBill, aNew);
        records_.Drop(aBill);
        // The sign pad's images of the bill's approvals and cancellations
        // are no use once the modification is stored, and of use to nobody
        // before.
        DeleteSignImages(ctx_, aBill.posNo, BillNumberOf(aBill.billNo));
        result.outcome = TModifyOutcome::Modified;
        result.message.clear();
        result.unfinished = false;
        return result;
    case TCommitOutcome::NotCommitted:
        if (!oldCancellationSent(aBill)) records_.Drop(aBill);
        return failed(ended(TModifyOutcome::NotStored, {}, result.forPerson));
    case TCommitOutcome::Unknown: break;
    }
    TModifyResult unknown = ended(TModifyOutcome::Unknown, kMsgModifyUnknown, result.forPerson);
    unknown.unfinished = true;
    return unknown;
}

// The stored modification holds the old tender's cancellations and the new
// approvals: their journal entries go.
void TPayModifyEngine::settleJournal(const TModifyBill& aBill, const TPayLines& aNew)
{
    SettleStoredCancellations(journal_, billKeyOf(aBill));
    std::string error;
    if (!journal_.CommitLines(aNew, &error)) WriteLogFile(ctx_, kLogModify, error);
}

std::vector<std::string> TPayModifyEngine::CompletePending()
{
    std::vector<std::string> said;
    for (const TModifyRecords::TRecord& record : records_.Pending()) {
        const TModifyBill& bill = record.bill;
        const std::string name = bill.posNo + "-" + bill.billNo;
        if (!data_.InTransaction() && data_.ConnectDB(false, false)) {
            // Stored already (the crash came between the commit and the
            // record's removal): its journal entries go as after a commit.
            TDbWork read(data_, TDbWork::Read);
            TDbQuery stored(data_);
            stored.SetSQL("ICI030-ModifyStored");
            for (int i = 0; i < 4; ++i) stored.SetParam(i, key(bill)[static_cast<std::size_t>(i)]);
            if (stored.Open() && !stored.Eof() && stored.AsInteger(0) > 0) {
                stored.Close();
                read.Commit();
                settleJournal(bill, record.lines);
                records_.Drop(bill);
                continue;
            }
            if (!stored.Error()) {
                stored.Close();
                read.Commit();
                if (!oldCancellationSent(bill)) {
                    // Nothing of the old tender was undone: the bill stands as
                    // it was paid.
                    records_.Drop(bill);
                    continue;
                }
                const TModifyResult done = Run(bill, record.lines);
                if (done.outcome == TModifyOutcome::Modified) {
                    said.push_back(name + "번 전표의 결제 조정을 마쳤습니다.");
                    continue;
                }
            } else {
                read.Fail(stored.Error());
            }
        }
        said.push_back(name + "번 전표의 결제 조정이 끝나지 않았습니다. (결제 조정 미완료)");
    }
    return said;
}

std::optional<bool> TModifyHeldApprovals::Holds(const TJournalEntry& aEntry)
{
    for (const TModifyRecords::TRecord& record : records_.Pending()) {
        const TModifyBill& bill = record.bill;
        if (aEntry.Bill == TBillKey{bill.saleDate, bill.upjangCode, bill.posNo, BillNumberOf(bill.billNo)})
            return std::nullopt;  // the modification's completion stores or settles it
    }
    return stored_.Holds(aEntry);
}

}  // namespace pos
