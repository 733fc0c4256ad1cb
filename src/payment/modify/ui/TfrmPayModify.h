#pragma once
// "결제 조정": the modification screen. The payment screen whole (tender
// buttons, panels, lists, summary, keypad) over the payment model's
// modification variant (TPayModifyModel), with the modified bill's number
// in the title bar. The lines settle when they equal the bill's amount.

#include "payment/modify/PayModifyModel.h"
#include "payment/ui/TfrmPay.h"

class QLabel;

namespace pos {

class TfrmPayModify : public TfrmPay {
    Q_OBJECT
public:
    TfrmPayModify(const TScreenEnv& aEnv, TPayModifyModel& aModel, QWidget* aParent = nullptr);

    QLabel* lblBill = nullptr;
};

}  // namespace pos
