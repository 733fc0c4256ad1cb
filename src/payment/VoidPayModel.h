#pragma once
// The void screen ("VOID") without its window: the payment model in its void
// variant. Its lists hold a stored bill's payments as the void reads them
// (TStoredVoidBill); the amount due is minus the voided lines' total. For a
// partial void the cashier removes lines (nothing is cancelled on the
// screen: a removed line is a payment the void does not give back) and types
// the cash to refund on the cash panel, until the lists equal the voided
// total. The void button is enabled exactly then; pressing it builds the
// plan (TVoidPlan) and runs the void (TVoidEngine::Run), which cancels and
// writes everything in its own order of work. Escape closes the screen:
// nothing has been sent before the button.

#include "payment/PayModel.h"
#include "payment/voiding/VoidBill.h"
#include "payment/voiding/VoidChoice.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pos {

inline constexpr const char* kAskRefundFailedCard = "에러난 카드건을 현금으로 VOID 처리하시겠습니까?";
// A cash receipt whose cancellation keeps failing: No goes on with the void
// and leaves the receipt listed for a person to cancel.
inline constexpr const char* kAskRetryCashReceiptCancel =
    "현금영수증 승인 취소를 다시 시도하시겠습니까?\r[아니요]를 누르면 현금영수증은 담당자가 취소하도록\r남겨 두고 VOID를 계속합니다.";
// "이지체크 카드 <masked> <amount>원을 이지체크 단말기에서 취소하십시오. ..."
std::string AskEasyCheckCancelled(const TVoidPayment& aPayment);

// The void's questions, asked with the dialog service's boxes as the
// payment screen asks.
class TVoidDialogQuestions final : public TVoidQuestions {
public:
    explicit TVoidDialogQuestions(DialogService& aDialogs) : dialogs_(aDialogs) {}
    // The refusal is shown ("카드 승인 에러 :\r..."), then the question.
    bool RefundFailedCardAsCash(const TVoidCard& aCard, const std::string& aCode,
                                const std::string& aMessage) override;
    bool EasyCheckCancelled(const TVoidPayment& aPayment) override;
    // The refusal is shown ("현금영수증 승인 에러 :\r..."), then whether to try again.
    bool RetryCashReceiptCancel(const TVoidCashReceipt& aReceipt, const std::string& aCode,
                                const std::string& aMessage) override;

private:
    DialogService& dialogs_;
};

// Reads the chosen bill for its void screen. A bill that cannot be read
// whole is said to the cashier (the engine's message, "전표의 결제 내역을
// 읽지 못했습니다." for a failed read) and no screen opens: nullopt, with
// aFailure the result the screen's caller gets.
std::optional<TStoredVoidBill> ReadVoidBill(TVoidEngine& aEngine, DialogService& aDialogs, const TVoidChoice& aChoice,
                                            TVoidResult& aFailure);

namespace voidpay {
// What the void variant hands its payment model in place of the
// collaborators only the payment screen uses: it records nothing (the void
// engine writes), approves nothing (the engine cancels) and opens no
// look-up screen (its lists come from the stored bill).
struct TNothingOnTheScreen : TPayRecorder, TCardApprovals, TPayLaunchers {
    TPaySaveResult SavePayData(const TPayLines&) override { return {}; }
    TCardAnswer ApproveCard(const TCardRequest&) override { return {}; }
    TCardAnswer CancelCard(const TCardRequest&) override { return {}; }
    TCashAnswer ApproveCash(const TCashRequest&) override { return {}; }
    TCashAnswer CancelCash(const TCashRequest&) override { return {}; }
    bool GetRoomList(std::string&) override { return false; }
    bool GetGolfList(std::string&, std::string&, bool) override { return false; }
    bool GetEventList(TEventChoice&) override { return false; }
    bool GetRemarks(const std::string&, std::string&, int, bool) override { return false; }
};
struct TNothingHolder {
    TNothingOnTheScreen nothing;
};
}  // namespace voidpay

class TVoidPayModel final : private voidpay::TNothingHolder, public TPayModel {
public:
    // aBill was read whole (ReadVoidBill); aRemarks is stored with the void.
    TVoidPayModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TLookups& aLookups,
                  TVoidEngine& aEngine, TStoredVoidBill aBill, std::string aRemarks);

    // The screen shows: the first tender with lines is selected.
    void Show() override;

    // ---- what the cashier does (besides the payment model's own)
    void Enter(TPayField aField) override;  // Enter in the cash amount adds a cash refund
    bool CloseQuery() override;             // Escape: the screen closes
    void VoidClick();

    // ---- what the screen shows
    TPaySummary Summary() const override;    // each tender shows minus its list
    bool Enabled(TPayField aField) const override;  // only the cash amount takes input
    bool VoidEnabled() const;
    // How the void ended: Voided (the screen ends with OK), Unknown (it
    // closes: the outcome must be asked of the server first), or the last
    // refused or failed attempt (said on the screen, which stays open).
    const TVoidResult& VoidResult() const { return voidResult_; }
    const TStoredVoidBill& Bill() const { return bill_; }
    // The plan the lists stand for now: the stored payments kept in them
    // (and those of kinds this screen has no list for), and the cash typed.
    TVoidPlan Plan() const;

protected:
    bool settle() override { return false; }  // the void button settles
    void deleteLine(TPayKind aKind) override;
    void enterPanel(TPayKind aKind) override;

private:
    void selectRefusedAccount();
    static constexpr std::size_t kTyped = static_cast<std::size_t>(-1);  // a cash refund typed on the screen
    void fill();
    std::vector<std::size_t>& origins(TPayKind aKind) { return origins_[static_cast<std::size_t>(KindIndex(aKind))]; }
    Currency unlistedTotal() const;

    TVoidEngine& engine_;
    TStoredVoidBill bill_;
    std::string remarks_;
    // For each list line, the index of the stored payment it shows (kTyped
    // for a typed cash refund).
    std::array<std::vector<std::size_t>, kPayKindCount> origins_;
    std::vector<std::size_t> unlisted_;  // payments of a kind this terminal shows no list for
    TVoidResult voidResult_;
};

}  // namespace pos
