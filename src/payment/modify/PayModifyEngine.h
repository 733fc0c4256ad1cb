#pragma once
// The recording side of the payment modification of a stored bill, as
// plain logic (TPayModifier): the bill checked and read back, and the
// modification itself in the void's order of work, so that the card company
// and the stored rows agree whatever step fails:
//
//   1. refused during a pre-sale and after the day's or the POS's close;
//      the old account tender (room, locker, group, credit) and the new
//      account tenders are asked again before anything is undone;
//   2. one transaction, owned here: the bill's payment rows are locked and
//      counted again inside it, so of two terminals modifying one bill the
//      second finds it modified and stops;
//   3. every row that needs no answer from the card company: the old
//      payment rows (and their group-account rows) take the mark of a
//      modified payment (pay_yn 'N'), the old account tender's own rows are
//      reversed as the void reverses them, and the new payment rows are
//      written by the payment recording under the modified bill's own date,
//      outlet, POS and number;
//   4. the new payment is kept on disk (TModifyRecords) before the old
//      tender's approval is cancelled: the old card approval or cash
//      receipt is cancelled last, journalled before it goes out as a
//      cancellation OF THIS BILL (TJournalEntry::VoidOfBill), its answer
//      written as the bill's cancellation row; an EasyCheck slip is
//      confirmed by the cashier as cancelled on its own terminal;
//   5. the commit through CommitUnit; only a committed modification is
//      reported Modified, and only then do the signature images go.
//
// An unfinished modification is completed, never turned into a charge of
// nobody: CompletePendingModifications runs the kept modifications again
// before the leftover settling (the cancellation already made is reused,
// nothing is sent twice), and while one is kept the leftover settling
// leaves its new approvals alone (TModifyHeldApprovals).

#include "payment/approval/LeftoverApprovals.h"
#include "payment/modify/PayModifier.h"
#include "payment/voiding/StoredCancellations.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class DialogService;
class TfrmData;
class TLookups;
class TMasterStore;
class TApprovalChannels;
class TApprovalJournal;
class TDbWork;

// Texts.
inline constexpr const char* kMsgModifyTaken = "VOID 또는 결제 조정한 전표는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgModifyMultiTender = "복합 결제한 전표는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgModifyComp = "100% 할인(또는 COMP) 처리한 전표입니다.";
inline constexpr const char* kMsgModifyReturn = "반품 전표는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgModifyPreSale = "예약판매 중에는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgModifyClosed = "마감된 영업일 또는 POS의 전표는 결제 조정을 할 수 없습니다.";
inline constexpr const char* kMsgModifyFailed = "VOID 처리를 하지 못했습니다.";
inline constexpr const char* kMsgModifyUnbalanced = "결제 금액이 결제 조정할 금액과 같지 않습니다.";
inline constexpr const char* kMsgModifyUnknown =
    "결제 조정 저장 결과를 확인하지 못했습니다.\r서버가 연결되면 전표를 다시 확인하십시오.";
// "판매 자료가 없거나 " + cashier name + "님이 판매한 자료가 아닙니다."
std::string ModifyNotOwnBillMessage(const std::string& aCashierName);

// The modifications whose new payment is not known to be stored, on disk:
// one is kept before the old tender's cancellation goes out and dropped
// once the modification is committed. Card tracks are never kept (card
// number and expiry only, as a cancellation needs).
//
// File "<folder>/PayModify.dat", owner-only, replaced whole and atomically.
class TModifyRecords {
public:
    explicit TModifyRecords(std::filesystem::path aFolder);
    struct TRecord {
        TModifyBill bill;
        TPayLines lines;
    };
    // False (aError set) when the record could not be put on disk.
    bool Keep(const TModifyBill& aBill, const TPayLines& aLines, std::string* aError = nullptr);
    bool Drop(const TModifyBill& aBill, std::string* aError = nullptr);
    std::vector<TRecord> Pending() const;
    // Damaged lines are never dropped: Pending() leaves them out and
    // Problems() names them.
    std::vector<std::string> Problems() const;
    std::filesystem::path FilePath() const;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
};

class TPayModifyEngine final : public TPayModifier {
public:
    // aStore, aDialogs: what the payment recording of the new payment
    // needs (its failures are shown as on the payment screen); aLookups
    // asks the accounts again; aChannels and aJournal cancel the old
    // approval as a cancellation of this bill; aQuestions asks the cashier
    // about the old EasyCheck slip and a cash receipt that cannot be
    // cancelled; aRecords keeps the new payment on disk while the old
    // tender is being cancelled; aTerminalId is the outlet's card terminal.
    TPayModifyEngine(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData, TLookups& aLookups,
                     DialogService& aDialogs, TApprovalChannels& aChannels, TApprovalJournal& aJournal,
                     TVoidQuestions& aQuestions, TModifyRecords& aRecords, std::string aTerminalId);

    std::optional<TModifyBill> Read(const std::string& aBillNo, std::string& aMessage) override;
    TModifyResult Run(const TModifyBill& aBill, const TPayLines& aNew) override;

    // The kept modifications run again (after a crash or a failed commit):
    // a modification whose old tender was cancelled is completed with the
    // cancellation made; one whose old tender was never sent out is dropped
    // (nothing was undone; the leftover settling then reverses its new
    // approvals like those of any bill not stored). Lines for the cashier,
    // one per modification completed or still kept.
    std::vector<std::string> CompletePending();

private:
    std::vector<std::string> key(const TModifyBill& aBill) const;
    const TVoidPayment* oldTender(const TModifyBill& aBill) const;
    bool oldCancellationSent(const TModifyBill& aBill) const;
    std::int64_t recheckOldAccount(const TVoidPayment& aOld);
    bool lockAndCheck(const TModifyBill& aBill, TDbWork& aWork, TModifyResult& aResult);
    bool exec(const char* aKey, const std::vector<std::string>& aParams, TDbWork& aWork);
    bool markOldPayment(const TModifyBill& aBill, const std::string& aRemarks, TDbWork& aWork);
    bool reverseOldAccountRows(const TModifyBill& aBill, const TVoidPayment& aOld, TDbWork& aWork,
                               TModifyResult& aResult);
    bool writeNewPayment(const TModifyBill& aBill, const TPayLines& aNew, TModifyResult& aResult);
    bool cancelOldCard(const TModifyBill& aBill, const TStoredCard& aCard, TDbWork& aWork, TModifyResult& aResult);
    bool cancelOldReceipt(const TModifyBill& aBill, const TStoredReceipt& aReceipt, TDbWork& aWork,
                          TModifyResult& aResult);
    void settleJournal(const TModifyBill& aBill, const TPayLines& aNew);

    TTerminalContext& ctx_;
    const TMasterStore& store_;
    TfrmData& data_;
    TLookups& lookups_;
    DialogService& dialogs_;
    TApprovalChannels& channels_;
    TApprovalJournal& journal_;
    TVoidQuestions& questions_;
    TModifyRecords& records_;
    std::string terminalId_;
};

// Whether a stored bill holds a journalled approval, with the new approvals
// of a kept (unfinished) modification counted as held: the leftover
// settling must not reverse what the modification's completion will store.
class TModifyHeldApprovals final : public TStoredApprovals {
public:
    TModifyHeldApprovals(TStoredApprovals& aStored, const TModifyRecords& aRecords)
        : stored_(aStored), records_(aRecords)
    {
    }
    std::optional<bool> Holds(const TJournalEntry& aEntry) override;

private:
    TStoredApprovals& stored_;
    const TModifyRecords& records_;
};

}  // namespace pos
