#pragma once
// The recording of a settled payment (SavePayData of the payment screen):
// the account tenders checked again, then one payment row per tender line
// with the rows each tender kind needs elsewhere (cash receipt, card
// approval, room charge, gift voucher, locker charge), the event-account
// rows of a group bill, the change row and the pre-sale rows.
//
// On line the rows are written into the settlement's open transaction as
// one attempt under a savepoint: a refused room transfer or a failing
// statement takes the whole attempt back and the payment screen stays open.
// Off line nothing is written yet: the rows wait, with the sale rows, for
// the settlement to queue the whole bill at its end. Either way the rows of
// the last saved payment are kept, so that a settlement that loses the
// connection later can queue the same payment off line.
//
// On line a card line's sign pad image (SignImages.h) is stored with its
// approval, and only such a line counts as signed (SignYN): its company
// slip needs no signature line. Off line no image is kept (the queue's card
// line has no place for one): the slip asks for the guest's signature on
// paper instead.

#include "payment/PayLines.h"
#include "payment/PayRecorder.h"
#include "sales/recording/StoredRow.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class DialogService;
class TfrmData;
class TLookups;
class TMasterStore;
class TSaleBill;

inline constexpr const char* kMsgPayNotSaved = "결제 내역을 저장하지 못했습니다.\r";

// Whether card line aIndex of aLines gets stored: not when it repeats the
// line before it (the same card, expiry, approval and amount, as a second
// press of the approval can leave), nor when its amount is 0. An EasyCheck
// slip never repeats one: its approval number is always "이지체크".
bool CardLineStored(const std::vector<TPayCardList>& aLines, std::size_t aIndex);

// A stored bill whose payment is recorded again (a payment modification):
// its new rows go under its own business date, outlet, POS and number, each
// tender's lines numbered after the highest sequence of that tender the
// bill's rows hold (so the old rows, kept beside them, never share a key),
// with the group-account rows of the bill's own group; every card line is
// written, and there is no change row and no pre-sale row. Off line nothing
// is recorded.
struct TStoredPayBill {
    std::string saleDate, upjangCode, posNo, billNo;  // billNo "0000"
    std::string eventNo, groupNo;                     // the bill's group; empty when none
    std::map<std::int64_t, std::int64_t> lastSeq;     // tender code -> highest sequence stored
};

class TPayRecording final : public TPayRecorder {
public:
    // aDuplicateBillNo is told when the server refused a row as a duplicate
    // (the bill number is in use): the sale screen advances its number.
    TPayRecording(TTerminalContext& aContext, const TMasterStore& aStore, const TSaleBill& aBill, TfrmData& aData,
                  TLookups& aLookups, DialogService& aDialogs, std::function<void()> aDuplicateBillNo);

    // The new payment of the stored bill aBill.
    TPayRecording(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData, TLookups& aLookups,
                  DialogService& aDialogs, TStoredPayBill aBill);

    TPaySaveResult SavePayData(const TPayLines& aLines) override;

    // The rows of the last payment saved, built for off-line storage (what
    // the queue keeps), and the lines they came from.
    const TBillRows& OffLineRows() const { return offLineRows_; }
    const TPayLines& Lines() const { return lines_; }
    bool Saved() const { return saved_; }
    void Clear();

    // The bill of the last saved payment is stored: committed, or queued
    // (aQueued) without the sign pad images written on line. The bill's
    // image files go.
    void BillStored(bool aQueued);

private:
    std::int64_t recheckAccounts(const TPayLines& aLines);
    // The rows of the payment; on line, the card base and the room-charge
    // sequences are read from the server first. A room charge row is
    // followed by the room transfer (written by writeOnLine).
    TBillRows buildRows(const TPayLines& aLines, bool aOffLine, std::int64_t aCardBase,
                        const std::vector<std::int64_t>& aRoomSeqs) const;
    // The sign pad image of each stored card line (bytea text, empty for
    // none); the lines count as signed when theirs is there.
    void readSignImages();
    bool writeOnLine(const TPayLines& aLines, std::int64_t& aSelectKind);
    bool writeBatch(const TPayLines& aLines);
    void failed(const std::string& aKey, const std::string& aMessage);
    // The bill the rows are written under: the stored bill, or the bill
    // being sold (today's date, the terminal's current number).
    std::string rowDate() const;
    std::string rowBillNo() const;
    // The tender statements' first values: date, outlet, POS, bill, "Y".
    std::vector<std::string> head(std::size_t aCount) const;
    // A tender line's sequence: from 1, or after the stored bill's last.
    std::string lineSeq(std::int64_t aTenderCode, std::size_t aIndex) const;
    std::vector<std::string> payRow(std::int64_t aTenderCode, const std::string& aSeq, Currency aAmount) const;
    std::vector<TStoredRow> eventRow(std::int64_t aTenderCode, const std::string& aSeq, Currency aAmount) const;

    TTerminalContext& ctx_;
    const TMasterStore& store_;
    const TSaleBill* bill_;              // the bill being sold; none for a stored bill
    std::optional<TStoredPayBill> stored_;
    TfrmData& data_;
    TLookups& lookups_;
    DialogService& dialogs_;
    std::function<void()> duplicateBillNo_;
    TPayLines lines_;
    TBillRows offLineRows_;
    std::vector<std::string> signImages_;  // per card line
    bool saved_ = false;
};

}  // namespace pos
