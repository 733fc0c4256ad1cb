#pragma once
// The modification screen ("결제 조정") without its window: the payment
// model in its modification variant. The bill's amount is paid again with
// new tenders on the payment screen's panels and lists; the lines settle
// only when they equal that amount exactly (no change is given), and then
// the modifier records the new payment in place of the old one
// (TPayModifier::Run). Card and cash-receipt approvals made here (and their
// cancellations) carry the modified bill's identity: the approvals handed
// in are those of that bill (ModifyBillKey).
//
// Where it differs from the payment screen: the amount due is the bill's
// amount on a sale; the group (event) tender is offered only for a bill
// with a group discount, and only that group is taken; an amount field
// proposes what is left to pay, truncated, a negative proposal 0 (the cash
// field keeps it, so the cashier sees the excess); the cash panel starts on
// the cash amount, a typed identity number means "개인", and a cash line
// with its receipt leaves the cash amount at 0; the locker look-up gives no
// member-discount hint. The close rules are the payment screen's: approvals
// left on the lines are offered for cancellation.

#include "payment/PayModel.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/modify/PayModifier.h"

namespace pos {

inline constexpr const char* kMsgOtherEvent = "판매에 적용한 연회번호와 다른 연회번호를 지정할 수 없습니다.";
inline constexpr const char* kMsgNoEventOnBill = "연회 적용을 하지 않은 자료이므로 단체후불을 할 수 없습니다.";

// The identity every approval of the modified bill carries.
TBillKey ModifyBillKey(const TModifyBill& aBill);

namespace paymodify {
// The modification records nothing through the payment screen's recording:
// the modifier records (and commits) in one piece.
struct TRecordsNothing final : TPayRecorder {
    TPaySaveResult SavePayData(const TPayLines&) override { return {}; }
};
struct TRecorderHolder {
    TRecordsNothing nothing;
};
}  // namespace paymodify

class TPayModifyModel final : private paymodify::TRecorderHolder, public TPayModel {
public:
    // aBill was read and checked (TPayModifier::Read); aApprovals approve
    // under its identity.
    TPayModifyModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TLookups& aLookups,
                    TPayModifier& aModifier, TModifyBill aBill, TCardApprovals& aApprovals,
                    TPayLaunchers& aLaunchers);

    const TModifyBill& Bill() const { return bill_; }
    bool EventMode() const { return !bill_.eventNo.empty(); }
    // How the last settling ended: Modified (the screen ends with OK),
    // Unknown (it closes: the outcome is the server's to tell), or the last
    // refused or failed attempt (said on the screen, which stays open with
    // its lines). Refused with no message while nothing was tried.
    const TModifyResult& ModifyResult() const { return modifyResult_; }
    // The lines the modifier was last handed.
    const TPayLines& Handed() const { return handed_; }

protected:
    bool settle() override;
    void enterPanel(TPayKind aKind) override;
    Currency proposedAmt(TPayKind aKind) const override;
    std::string proposedEventNo() const override { return bill_.eventNo; }
    bool mayAddEventLine() override;
    bool takeEvent(const std::string& aEventNo, const TEventInfo& aInfo) override;
    bool lockerMemberHint() const override { return false; }
    void cashReceiptAdded() override;
    void changed(TPayField aField) override;

private:
    TPayModifier& modifier_;
    TModifyBill bill_;
    TModifyResult modifyResult_;
    TPayLines handed_;
};

}  // namespace pos
