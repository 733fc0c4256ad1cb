#pragma once
// "결제 조정 전표": the bill whose payment is to be modified. The number
// field proposes the previous bill; Enter has the bill read and checked and
// closes with it when it may be modified, Esc closes without one. A thin
// screen over TPayModifyBillModel.

#include "core/ui/TfrmGetBox.h"
#include "payment/modify/PayModifyBillModel.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace pos {

class TfrmPayModifyBill : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmPayModifyBill(const TScreenEnv& aEnv, TPayModifyBillModel& aModel, QWidget* aParent = nullptr);

    QLineEdit* edtBillNo = nullptr;
    QLabel* lblComment = nullptr;

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 330;

private:
    void enter();

    TPayModifyBillModel& model_;
    bool busy_ = false;
};

// The bill screen shown until it closes: the bill chosen, or nullopt.
std::optional<TModifyBill> ShowPayModifyBill(const TScreenEnv& aEnv, TPayModifyBillModel& aModel, QWidget* aParent);

}  // namespace pos
