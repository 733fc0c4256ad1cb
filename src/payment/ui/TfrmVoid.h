#pragma once
// "VOID": the void screen. The payment screen's tender buttons, panels,
// lists, summary and keypad over the payment model's void variant
// (TVoidPayModel): the lists show the stored payments of the bill, the
// cashier removes lines and types a cash refund on the cash panel, and the
// "VOID" button, enabled exactly when the lists equal the voided lines,
// runs the void. Escape closes it: nothing is sent before the button.

#include "payment/VoidPayModel.h"
#include "payment/ui/TfrmPay.h"

namespace pos {

class TZoPosButton;

class TfrmVoid : public TfrmPay {
    Q_OBJECT
public:
    TfrmVoid(const TScreenEnv& aEnv, TVoidPayModel& aModel, QWidget* aParent = nullptr);

    void ShowModel() override;

    TZoPosButton* btnVoid = nullptr;

private:
    void voidClick();

    TVoidPayModel& void_;
};

}  // namespace pos
