#pragma once
// STAND-IN until the void screen (TfrmVoid) joins the program: a whole-bill
// void run straight through the void engine, without a screen. A partial or
// corrected choice needs the void screen's tender lists and is refused.
// The program's wiring replaces this with the void screen.

#include "payment/voiding/VoidChoice.h"

namespace pos {

class DialogService;

inline constexpr const char* kMsgScreenlessVoidWholeOnly =
    "전표 전체 VOID만 할 수 있습니다.\r일부 메뉴 VOID나 단가조정은 VOID 화면이 필요합니다.";

// The engine's questions as message boxes.
class TDialogVoidQuestions final : public TVoidQuestions {
public:
    explicit TDialogVoidQuestions(DialogService& aDialogs) : dialogs_(aDialogs) {}
    bool RefundFailedCardAsCash(const TVoidCard& aCard, const std::string& aCode, const std::string& aMessage) override;
    bool EasyCheckCancelled(const TVoidPayment& aPayment) override;

private:
    DialogService& dialogs_;
};

class TScreenlessVoidFallback final : public TVoidScreen {
public:
    explicit TScreenlessVoidFallback(TVoidEngine& aEngine) : engine_(aEngine) {}
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override;

private:
    TVoidEngine& engine_;
};

}  // namespace pos
